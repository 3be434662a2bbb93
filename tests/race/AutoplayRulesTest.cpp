#include <gtest/gtest.h>

#include "race/AutoplayRules.h"

using namespace kelkka;

namespace {

TEST(AutoplayRulesTest, KeepsThePitchInItsBand) {
    struct Case {
        float pitch;
        float spin;
        bool airborne;
        bool throttle;
        bool brake;
        float tilt;
    };
    const AutoplayLimits limits;
    const Case cases[] = {
        {0, 0, false, true, false, 0},      // level ground: full throttle
        {30, 60, false, false, false, -1},  // rearing up fast: let go
        {60, 0, false, false, true, -1},    // far past the band: brake the nose down
        {-50, 0, false, true, false, 1},    // nose down steeply: throttle, tilt up
        {40, 0, true, false, true, -1},     // airborne nose high: brake turns it down
        {-40, 0, true, true, false, 1},     // airborne nose low: throttle turns it up
        {0, 0, true, false, false, 0},      // airborne and level: hands off
        {170, 0, false, false, true, -1},   // nearly upside down counts as nose high
    };
    for (const Case& c : cases) {
        const AutoplayControls out =
            DecideAutoplay({c.pitch, c.spin, c.airborne, false}, limits);
        EXPECT_EQ(out.throttle, c.throttle) << c.pitch << " air " << c.airborne;
        EXPECT_EQ(out.brake, c.brake) << c.pitch << " air " << c.airborne;
        EXPECT_EQ(out.tilt, c.tilt) << c.pitch << " air " << c.airborne;
    }
}

TEST(AutoplayRulesTest, AFlipHoldsTheThrottleWhateverThePitch) {
    const AutoplayControls out = DecideAutoplay({90, 300, true, true}, AutoplayLimits{});
    EXPECT_TRUE(out.throttle);
    EXPECT_FALSE(out.brake);
}

TEST(AutoplayRulesTest, FoldsDegreesIntoHalfTurns) {
    EXPECT_FLOAT_EQ(FoldDegrees(190.0f), -170.0f);
    EXPECT_FLOAT_EQ(FoldDegrees(-190.0f), 170.0f);
    EXPECT_FLOAT_EQ(FoldDegrees(720.0f + 30.0f), 30.0f);
    EXPECT_FLOAT_EQ(FoldDegrees(180.0f), -180.0f);
}

}  // namespace
