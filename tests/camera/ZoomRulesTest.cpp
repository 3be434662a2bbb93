// The race camera's zoom rules: the view it asks for holds the way ahead and the ground
// below, and the easing towards it never jumps.
#include <gtest/gtest.h>

#include <cmath>

#include "presentation/ZoomRules.h"

using kelkka::ZoomSettings;
using kelkka::ZoomView;

namespace {

TEST(ZoomGoal, HoldsTheLeadAheadAndTheGroundBelowWithinItsLimits) {
    const ZoomSettings s;
    struct Case {
        float speed, groundBelow;
    };
    for (Case c : {Case{0, 0}, Case{10, 0}, Case{48, 0}, Case{-20, 0}, Case{5, 30}, Case{40, 25}}) {
        ZoomView v;
        v.speed = c.speed;
        v.groundBelow = c.groundBelow;
        const float size = kelkka::ZoomGoal(v, s);
        EXPECT_GE(size, s.minSize);
        EXPECT_LE(size, s.maxSize);
        // Travel ahead on screen, in the direction of travel.
        const float ahead = 2.0f * size * v.aspect * (c.speed >= 0 ? 1.0f - v.heldX : v.heldX);
        EXPECT_GE(ahead + 1e-3f, s.leadSeconds * std::fabs(c.speed)) << c.speed;
        // The ground point sits inside the lower half, clear of the edge.
        EXPECT_LT(c.groundBelow, size * 2.0f * v.heldY) << c.groundBelow;
    }
    ZoomView standing;
    EXPECT_EQ(kelkka::ZoomGoal(standing, s), s.minSize);
    ZoomView far;
    far.speed = 500.0f;
    EXPECT_EQ(kelkka::ZoomGoal(far, s), s.maxSize);
}

TEST(EaseZoom, SettlesOnTheGoalWithoutOvershootOrJumps) {
    const ZoomSettings s;
    for (float goal : {40.0f, 9.0f}) {
        float size = goal > 20.0f ? 9.0f : 40.0f;
        float rate = 0.0f;
        float largestStep = 0.0f;
        for (int frame = 0; frame < 60 * 10; ++frame) {
            const float next = kelkka::EaseZoom(size, goal, rate, 1.0f / 60.0f, s);
            largestStep = std::max(largestStep, std::fabs(next - size) / size);
            // It never overshoots the goal.
            if (goal > size) {
                EXPECT_LE(next, goal + 1e-3f);
            } else {
                EXPECT_GE(next, goal - 1e-3f);
            }
            size = next;
        }
        EXPECT_NEAR(size, goal, 0.05f);
        EXPECT_LE(largestStep, s.maxRate / 60.0f + 1e-5f);
    }
    float rate = 0.0f;
    EXPECT_EQ(kelkka::EaseZoom(20.0f, 40.0f, rate, 0.0f, s), 20.0f);  // a paused frame
}

}  // namespace
