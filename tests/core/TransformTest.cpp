/*
 * Checks the world values of transforms in small parent chains, first against numbers worked out
 * by hand and then against matrices rebuilt from the local values. Each test makes its own Engine,
 * which creates the objects whose transforms it uses. Comparisons allow a small difference, since
 * rotations in floats do not come out exact. The last test reads a leaf's matrices before it
 * changes something above, so a stale kept result would show.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>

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
    // The child's (1, 0, 0) is scaled by 2 to (2, 0, 0), turned 90 degrees to (0, 2, 0) and moved
    // by (10, 0, 0), which gives (10, 2, 0). The directions below are turned too but keep length
    // 1.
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
    // The parent is turned by 45 degrees, so b's local angle has to become -45 for its world angle
    // to stay 0.
    EXPECT_NEAR(b.eulerAngles().z, 0.0f, 1e-3f);
    b.SetParent(nullptr);
    ExpectNear(b.position(), {1, 2, 0});
}

TEST(TransformTest, EulerAnglesWrapIntoZeroTo360) {
    Engine e;
    Transform& t = e.CreateObject("t").transform();
    for (float deg : {-90.0f, 270.0f, 630.0f}) {
        // All three are the same direction: -90 + 360 = 270 and 630 - 360 = 270.
        t.SetEulerAngles({0, 0, deg});
        EXPECT_NEAR(t.eulerAngles().z, 270.0f, 1e-3f) << deg;
    }
}

TEST(TransformTest, AParentCannotBecomeItsOwnDescendant) {
    Engine e;
    Transform& a = e.CreateObject("a").transform();
    Transform& b = e.CreateObject("b", &a).transform();
    // The call must leave both links as they were. A loop of parents would have no root, and a
    // walk up the chain, as in WorldFromLocals, would never end.
    a.SetParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
}

// The world matrix straight from the local values, without any kept result.
glm::mat4 WorldFromLocals(const Transform& t) {
    // The rightmost matrix acts first: scale, then rotation, then translation. The parent's matrix
    // goes on the left for the same reason, and the recursion ends at a transform without a
    // parent.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), t.localPosition()) *
                      glm::mat4_cast(t.localRotation()) * glm::scale(glm::mat4(1.0f), t.localScale());
    return t.parent() ? WorldFromLocals(*t.parent()) * local : local;
}

void ExpectSameMatrix(const glm::mat4& a, const glm::mat4& b, const std::string& what) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(a[c][r], b[c][r], 1e-4f) << what;
}

// Every kind of change above a transform whose world matrix was already read reaches it.
TEST(TransformTest, KeptWorldMatricesFollowEveryChangeAbove) {
    // The leaf is not passed in, so a change can reach it only through the transforms above it.
    struct Change {
        std::string name;
        std::function<void(Transform& root, Transform& mid, Transform& other)> apply;
    };
    const std::vector<Change> changes = {
        {"root local position", [](Transform& r, Transform&, Transform&) { r.SetLocalPosition({3, -1, 0}); }},
        {"root local rotation", [](Transform& r, Transform&, Transform&) { r.SetLocalRotation(glm::angleAxis(0.7f, glm::vec3(0, 0, 1))); }},
        {"root local scale", [](Transform& r, Transform&, Transform&) { r.SetLocalScale({2, 3, 1}); }},
        {"root euler angles", [](Transform& r, Transform&, Transform&) { r.SetLocalEulerAngles({0, 0, 33}); }},
        {"mid world position", [](Transform&, Transform& m, Transform&) { m.SetPosition({-4, 2, 0}); }},
        {"mid world rotation", [](Transform&, Transform& m, Transform&) { m.SetEulerAngles({0, 0, 200}); }},
        {"mid to another parent", [](Transform&, Transform& m, Transform& o) { m.SetParent(&o, false); }},
        {"mid to the root", [](Transform&, Transform& m, Transform&) { m.SetParent(nullptr, false); }},
    };
    for (const Change& change : changes) {
        Engine e;
        Transform& root = e.CreateObject("root").transform();
        Transform& other = e.CreateObject("other").transform();
        Transform& mid = e.CreateObject("mid", &root).transform();
        Transform& leaf = e.CreateObject("leaf", &mid).transform();
        root.SetPosition({1, 2, 0});
        root.SetEulerAngles({0, 0, 30});
        other.SetPosition({-7, 5, 0});
        // The other parent differs from root in place, angle and scale, so moving mid under it
        // gives the leaf a new world matrix.
        other.SetLocalScale({0.5f, 0.5f, 1});
        mid.SetLocalPosition({2, 0, 0});
        leaf.SetLocalPosition({0, 1, 0});
        leaf.SetLocalScale({1, 2, 1});
        (void)leaf.worldToLocalMatrix();  // both kept now
        change.apply(root, mid, other);
        ExpectSameMatrix(leaf.localToWorldMatrix(), WorldFromLocals(leaf), change.name);
        ExpectSameMatrix(leaf.worldToLocalMatrix(), glm::inverse(WorldFromLocals(leaf)), change.name);
        // The fourth column of the matrix holds the translation, which is the world position.
        ExpectNear(leaf.position(), glm::vec3(WorldFromLocals(leaf)[3]));
    }
}

}  // namespace
