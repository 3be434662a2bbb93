#include <gtest/gtest.h>

#include <string>

#include "race/AutoplayRules.h"

using namespace kelkka;

namespace {

TEST(AutoplayRulesTest, KeepsThePitchInItsBand) {
    struct Case {
        float pitch;
        float slope;
        float spin;
        bool airborne;
        bool throttle;
        bool brake;
        float tilt;
    };
    const AutoplayLimits limits;
    const Case cases[] = {
        {0, 0, 0, false, true, false, 0},      // level ground: full throttle
        {20, 0, 30, false, false, false, -1},  // rearing up fast: let go
        {60, 0, 0, false, false, true, -1},    // far past the band: brake the nose down
        {30, 28, 0, false, true, false, 0},    // as steep as the climb under it: no rearing
        {10, -20, 0, false, false, false, -1}, // nose up off a slope falling away: let go
        {-50, 0, 0, false, true, false, 1},    // nose down steeply: throttle, tilt up
        {-50, -30, 0, false, true, false, 0},  // nose down along a descent: throttle only
        {40, 0, 0, true, false, true, -1},     // airborne nose high: brake turns it down
        {20, 0, 0, true, false, false, 0},     // airborne a little nose high: hands off
        {-40, 0, 0, true, true, false, 1},     // airborne nose low: throttle turns it up
        {0, 0, 0, true, false, false, 0},      // airborne and level: hands off
        {170, 0, 0, false, false, true, -1},   // nearly upside down counts as nose high
    };
    for (const Case& c : cases) {
        const AutoplayControls out = DecideAutoplay(
            {.pitch = c.pitch, .groundSlope = c.slope, .angularVelocity = c.spin, .airborne = c.airborne},
            limits);
        SCOPED_TRACE(testing::Message() << c.pitch << " over " << c.slope << " air " << c.airborne);
        EXPECT_EQ(out.throttle, c.throttle);
        EXPECT_EQ(out.brake, c.brake);
        EXPECT_EQ(out.tilt, c.tilt);
    }
}

TEST(AutoplayRulesTest, AFlipHoldsTheThrottleWhateverThePitch) {
    const AutoplayControls out =
        DecideAutoplay({.pitch = 90, .angularVelocity = 300, .airborne = true, .flipping = true}, AutoplayLimits{});
    EXPECT_TRUE(out.throttle);
    EXPECT_FALSE(out.brake);
}

// In the air a slow nose gets the brake in dabs, so the track keeps turning; a fast spin and
// the ground get it whole, and letting go starts the next dab afresh.
TEST(AutoplayRulesTest, TheBrakeComesInDabsInTheAirUnlessTheSpinIsFast) {
    const AutoplayLimits limits;  // dabs of 3 frames
    struct Case {
        const char* name;
        AutoplayView view;
        const char* wanted;  // per frame: 'b' the rules ask for the brake, '.' they do not
        const char* held;    // per frame: 'b' the brake is held
    };
    const Case cases[] = {
        {"air", {.angularVelocity = 20, .airborne = true}, "bbbbbbbbbb", "bbb...bbb."},
        {"air, let go", {.angularVelocity = 20, .airborne = true}, "bbbb.bbbbb", "bbb..bbb.."},
        {"fast spin", {.angularVelocity = 300, .airborne = true}, "bbbbbbbbbb", "bbbbbbbbbb"},
        {"ground", {.angularVelocity = 20, .airborne = false}, "bbbbbbbbbb", "bbbbbbbbbb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int frames = 0;
        std::string held;
        for (const char* w = c.wanted; *w; ++w) held += DabBrake(*w == 'b', c.view, limits, frames) ? 'b' : '.';
        EXPECT_EQ(held, c.held);
    }
}

TEST(AutoplayRulesTest, FoldsDegreesIntoHalfTurns) {
    EXPECT_FLOAT_EQ(FoldDegrees(190.0f), -170.0f);
    EXPECT_FLOAT_EQ(FoldDegrees(-190.0f), 170.0f);
    EXPECT_FLOAT_EQ(FoldDegrees(720.0f + 30.0f), 30.0f);
    EXPECT_FLOAT_EQ(FoldDegrees(180.0f), -180.0f);
}

}  // namespace
