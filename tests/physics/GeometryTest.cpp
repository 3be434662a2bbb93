/*
 * Checks cutting outlines into triangles, welding points, and converting between a flat body frame
 * and a transform nested under parents. The outline and weld tests call functions on literal
 * points. The pose test builds a Root, Parent, Child chain in a new Engine for each case, writes a
 * frame with SetWorldBodyFrame and reads it back both from the transform and through
 * WorldBodyFrame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/physics/PlanarPose.h"
#include "platform/physics/PolygonShapes.h"

using namespace platform;

namespace {

float Area2(const std::vector<Triangle2D>& triangles) {
    float sum = 0.0f;
    for (const auto& t : triangles) sum += SignedArea2({t[0], t[1], t[2]});
    return sum;
}

TEST(PolygonShapes, ConcaveOutlinesAreCutIntoTrianglesCoveringThem) {
    // A 2 by 2 square without its upper right unit corner: the area is 3, and six corners give 6 -
    // 2 = 4 triangles.
    const std::vector<glm::vec2> ell{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    EXPECT_FALSE(IsConvex(ell));
    std::vector<glm::vec2> clockwise(ell.rbegin(), ell.rend());
    for (const auto& outline : {ell, clockwise}) {
        const auto triangles = Triangulate(outline);
        ASSERT_EQ(triangles.size(), 4u);
        EXPECT_NEAR(Area2(triangles), 6.0f, 1e-5f);  // twice the area, 3
        // Signs are checked one by one because in the sum a flipped triangle could cancel against
        // an overlap. Both windings of the outline must give positive triangles.
        for (const auto& t : triangles) EXPECT_GT(SignedArea2({t[0], t[1], t[2]}), 0.0f);
    }
    EXPECT_TRUE(IsConvex({{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
    EXPECT_TRUE(Triangulate({{0, 0}, {1, 1}, {0, 1}, {1, 0}}).empty());  // crosses itself
}

TEST(PolygonShapes, WeldDropsRepeatedPoints) {
    EXPECT_EQ(WeldPoints({{0, 0}, {0, 0.001f}, {1, 0}, {0, 0.002f}}, 0.005f, true),
              (std::vector<glm::vec2>{{0, 0}, {1, 0}}));
    // An open line keeps its end: only a closed one compares the last point with the first, here
    // 0.002 apart and under the 0.005 tolerance.
    EXPECT_EQ(WeldPoints({{0, 0}, {1, 0}, {0, 0.002f}}, 0.005f, false).size(), 3u);
}

struct ParentCase {
    const char* name;
    glm::vec3 position;
    glm::vec3 euler;
    glm::vec3 scale;
};

class PlanarPoseCase : public ::testing::TestWithParam<ParentCase> {};

// The fast plane maths and the fallback both put the object where the transform's own
// matrices say the body is.
TEST_P(PlanarPoseCase, RoundTripsThroughTheParentChain) {
    const ParentCase p = GetParam();
    Engine engine;
    Object& root = engine.CreateObject("Root");
    root.transform().SetPosition({-3, 1, 0});
    root.transform().SetEulerAngles({0, 0, 30});
    Object& parent = engine.CreateObject("Parent", &root.transform());
    parent.transform().SetLocalPosition(p.position);
    parent.transform().SetLocalEulerAngles(p.euler);
    parent.transform().SetLocalScale(p.scale);
    Object& child = engine.CreateObject("Child", &parent.transform());
    child.transform().SetLocalPosition({0.5f, -2, 4});
    // 7.0 is more than a full turn, so it may come back as 7.0 - 6.283 = 0.717; the remainder
    // below folds such a difference to zero.
    for (float angle : {0.3f, -2.5f, 7.0f}) {
        SetWorldBodyFrame(child.transform(), {4, -6}, angle);
        const glm::vec3 world = child.transform().position();
        EXPECT_NEAR(world.x, 4.0f, 1e-4f) << p.name;
        EXPECT_NEAR(world.y, -6.0f, 1e-4f) << p.name;
        const BodyFrame f = WorldBodyFrame(child.transform());
        EXPECT_NEAR(f.position.x, 4.0f, 1e-4f) << p.name;
        EXPECT_NEAR(std::remainder(f.angle - angle, 6.2831853f), 0.0f, 1e-4f) << p.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlanarPoseCase,
    ::testing::Values(ParentCase{"plain", {2, 3, 1}, {0, 0, 0}, {1, 1, 1}},
                      ParentCase{"turned_scaled", {2, 3, 1}, {0, 0, 135}, {2.5f, 2.5f, 1}},
                      ParentCase{"uneven_scale", {2, 3, 1}, {0, 0, 0}, {2, 0.5f, 1}}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
