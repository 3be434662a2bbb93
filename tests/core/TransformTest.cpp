#include <gtest/gtest.h>

#include "platform/core/Engine.h"

using namespace platform;

namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(TransformTest, ChildFollowsParentRotationAndScale) {
    Engine e;
    Transform& parent = e.CreateObject("p").transform();
    Transform& child = e.CreateObject("c", &parent).transform();
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 0, 90});
    parent.SetLocalScale({2, 2, 1});
    child.SetLocalPosition({1, 0, 0});
    ExpectNear(child.position(), {10, 2, 0});
    EXPECT_NEAR(child.eulerAngles().z, 90.0f, 1e-3f);
    ExpectNear(child.right(), {0, 1, 0});
    ExpectNear(child.up(), {-1, 0, 0});
    ExpectNear(parent.InverseTransformPoint(child.position()), {1, 0, 0});
}

TEST(TransformTest, ReparentingKeepsTheWorldPlace) {
    Engine e;
    Transform& a = e.CreateObject("a").transform();
    Transform& b = e.CreateObject("b").transform();
    a.SetPosition({5, 5, 0});
    a.SetEulerAngles({0, 0, 45});
    b.SetPosition({1, 2, 0});
    b.SetParent(&a);
    ExpectNear(b.position(), {1, 2, 0});
    EXPECT_NEAR(b.eulerAngles().z, 0.0f, 1e-3f);
    b.SetParent(nullptr);
    ExpectNear(b.position(), {1, 2, 0});
}

TEST(TransformTest, EulerAnglesWrapIntoZeroTo360) {
    Engine e;
    Transform& t = e.CreateObject("t").transform();
    for (float deg : {-90.0f, 270.0f, 630.0f}) {
        t.SetEulerAngles({0, 0, deg});
        EXPECT_NEAR(t.eulerAngles().z, 270.0f, 1e-3f) << deg;
    }
}

TEST(TransformTest, AParentCannotBecomeItsOwnDescendant) {
    Engine e;
    Transform& a = e.CreateObject("a").transform();
    Transform& b = e.CreateObject("b", &a).transform();
    a.SetParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
}

}  // namespace
