// How the three sleds feel on their real templates: air control off the test course's
// kicker, the rider staying on under held throttle, stopping distances, rough landings, and
// whole races from a first-run store for the camera's view, and every garage step of engine
// and speed shortening the first course.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "SledWorld.h"
#include "app/FeelRides.h"

namespace {

class EverySledFeel : public ::testing::TestWithParam<std::string> {};

TEST_P(EverySledFeel, ThrottleTurnsItBackBrakeForwardAndASpinCarriesOn) {
    const kelkka::AirControl a = kelkka::MeasureAirControl(GetParam());
    EXPECT_GE(a.throttleRate, 150.0f);
    EXPECT_LE(a.throttleRate, 400.0f);
    EXPECT_LE(a.brakeRate, -0.5f * a.throttleRate);
    EXPECT_GE(a.spinKept, 0.7f);
}

TEST_P(EverySledFeel, HeldThrottleOnTheFlatNeverTurnsItOver) {
    const kelkka::Wheelie w = kelkka::MeasureWheelie(GetParam());
    EXPECT_FALSE(w.heldTurnedOver) << w.heldMaxPitch;
    EXPECT_FALSE(w.easedTurnedOver);
}

TEST_P(EverySledFeel, BrakingStopsWellShortOfCoasting) {
    const kelkka::Stops s = kelkka::MeasureStops(GetParam());
    EXPECT_LE(s.brakeFromTop, 0.7f * s.coastFromTop);
    EXPECT_LE(s.brakeFrom20, 0.6f * s.coastFrom20);
}

TEST_P(EverySledFeel, LandingOnTheNoseOrTheTailAtThirtyDegreesRidesAway) {
    for (float pitch : {-30.0f, 30.0f}) {
        EXPECT_TRUE(kelkka::MeasureRoughLanding(GetParam(), pitch).ridesAway) << pitch;
    }
}

// The landing meter tells a hull riding on its springs, whose sensors under the track do
// touch the snow, from a hull pressed down onto the snow.
TEST_P(EverySledFeel, TheHullOnTheSnowIsToldFromTheSledOnItsSprings) {
    sledtest::SledWorld w(GetParam());
    w.Frames(60);
    EXPECT_FALSE(kelkka::SolidContact(*w.body));
    // 120 kN on the nose, as a nose-down arrival puts it, drives the hull's front into the snow.
    int onTheSnow = 0;
    for (int n = 0; n < 10; ++n) {
        const glm::vec2 nose = w.body->position() + glm::vec2(1.9f, 0.0f);
        w.body->AddForceAtPosition({0.0f, -2000.0f}, nose, platform::ForceMode2D::Impulse);
        w.Frames(1);
        onTheSnow += kelkka::SolidContact(*w.body) ? 1 : 0;
    }
    EXPECT_GT(onTheSnow, 0);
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

INSTANTIATE_TEST_SUITE_P(Courses, EveryCourseFeel, ::testing::Values(0, 1, 2, 3, 4, 5));

// Level0 at each garage level of one kind (the others at 0), the mean of the lightest, a
// middle and the heaviest rider: every step of engine or speed is a shorter ride.
struct GarageRow {
    int sled;
    const char* kind;
};

void PrintTo(const GarageRow& row, std::ostream* os) { *os << "sled " << row.sled << " " << row.kind; }

class EveryGarageStep : public ::testing::TestWithParam<GarageRow> {};

TEST_P(EveryGarageStep, MakesTheFirstCourseShorter) {
    constexpr int kTopLevel = 9;  // the garage's price tables have nine steps
    const GarageRow row = GetParam();
    float last = 1e9f;
    for (int level = 0; level <= kTopLevel; ++level) {
        float sum = 0.0f;
        for (int outfit : {1, 3, 5}) {
            kelkka::AutoplayOptions o;
            o.sled = row.sled;
            o.outfit = outfit;
            const kelkka::RaceFeel feel =
                kelkka::MeasureRace(o, {{row.kind + std::to_string(row.sled), level}});
            ASSERT_EQ(feel.result.ending, "finish") << "level " << level << " outfit " << outfit;
            sum += feel.result.time;
        }
        const float mean = sum / 3.0f;
        EXPECT_LT(mean, last) << "level " << level;
        last = mean;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, EveryGarageStep,
                         ::testing::Values(GarageRow{0, "Engine"}, GarageRow{0, "Speed"}, GarageRow{1, "Engine"},
                                           GarageRow{1, "Speed"}, GarageRow{2, "Engine"}, GarageRow{2, "Speed"}),
                         [](const ::testing::TestParamInfo<GarageRow>& row) {
                             return "Sled" + std::to_string(row.param.sled) + row.param.kind;
                         });

}  // namespace
