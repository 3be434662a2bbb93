// How the three sleds feel on their real templates: the rider staying on under held
// throttle, rough landings, and whole races from a first-run store for the camera's view.
// The other figures of docs/sled.md (air control, wheelies, stopping distances, landing
// loads, the worth of each sled) are measured by sledfeel and not met yet.
#include <gtest/gtest.h>

#include <string>

#include "app/FeelRides.h"

namespace {

class EverySledFeel : public ::testing::TestWithParam<std::string> {};

TEST_P(EverySledFeel, HeldThrottleOnTheFlatNeverTurnsItOver) {
    const kelkka::Wheelie w = kelkka::MeasureWheelie(GetParam());
    EXPECT_FALSE(w.heldTurnedOver) << w.heldMaxPitch;
    EXPECT_FALSE(w.easedTurnedOver);
}

TEST_P(EverySledFeel, LandingOnTheNoseOrTheTailAtThirtyDegreesRidesAway) {
    for (float pitch : {-30.0f, 30.0f}) {
        EXPECT_TRUE(kelkka::MeasureRoughLanding(GetParam(), pitch).ridesAway) << pitch;
    }
}

INSTANTIATE_TEST_SUITE_P(Sleds, EverySledFeel, ::testing::Values("Car0", "Car1", "Car2"));

// Each course by every sled from a first-run store: the camera keeps the way ahead and the
// ground in view and zooms smoothly.
class EveryCourseFeel : public ::testing::TestWithParam<int> {};

TEST_P(EveryCourseFeel, TheCameraShowsTwoSecondsAheadAndTheGroundBelowAndZoomsSmoothly) {
    for (int sled = 0; sled < 3; ++sled) {
        kelkka::AutoplayOptions o;
        o.level = GetParam();
        o.sled = sled;
        o.outfit = 3;
        o.firstRun = true;
        const kelkka::RaceFeel feel = kelkka::MeasureRace(o);
        ASSERT_EQ(feel.result.ending, "finish") << "sled " << sled;
        EXPECT_GE(feel.minLeadSeconds, 2.0f) << "sled " << sled;
        EXPECT_EQ(feel.groundOffScreen, 0) << "sled " << sled;
        EXPECT_LE(feel.maxZoomStep, 0.02f) << "sled " << sled;
    }
}

INSTANTIATE_TEST_SUITE_P(Courses, EveryCourseFeel, ::testing::Values(0, 1, 2));

}  // namespace
