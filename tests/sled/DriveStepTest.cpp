#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "sled/DriveStep.h"

using kelkka::DriveInput;
using kelkka::DriveSettings;
using kelkka::DriveState;
using kelkka::kMaxDriveMotors;
using kelkka::kTorqueFactor;
using kelkka::PedalState;
using kelkka::RunDriveStep;

namespace {

constexpr float kDt = 1.0f / 240.0f;
constexpr PedalState kHeld{true, false, false};
constexpr PedalState kUp{false, false, true};

DriveState AllAt(float speed) {
    DriveState s;
    s.motorSpeeds.fill(speed);
    return s;
}

DriveInput Level() {
    DriveInput in;
    in.dt = kDt;
    return in;
}

// Steps until every motor is 0; -1 if that takes longer than `limit`.
int StepsToStandstill(DriveState& state, const DriveInput& in, int limit) {
    const DriveSettings s;
    for (int n = 1; n <= limit; ++n) {
        RunDriveStep(s, in, state);
        bool stopped = true;
        for (float w : state.motorSpeeds) stopped = stopped && w == 0.0f;
        if (stopped) return n;
    }
    return -1;
}

TEST(DriveStep, CoastingFromTopSpeedStopsInAboutOnePointThreeNineSecondsAndStaysStopped) {
    DriveState state = AllAt(-14000.0f);
    const DriveInput in = Level();
    const int steps = StepsToStandstill(state, in, 1000);
    ASSERT_GT(steps, 0);
    EXPECT_NEAR(steps * kDt, 14000.0f / 10100.0f, kDt);
    for (int n = 0; n < 480; ++n) {
        RunDriveStep(DriveSettings{}, in, state);
        for (float w : state.motorSpeeds) ASSERT_EQ(w, 0.0f);
    }
}

TEST(DriveStep, CoastingBackwardStopsAtZeroFromAbove) {
    DriveState state = AllAt(2000.0f);
    const int steps = StepsToStandstill(state, Level(), 1000);
    EXPECT_NEAR(steps * kDt, 2000.0f / 10100.0f, kDt);
}

TEST(DriveStep, ThrottleRampsEveryMotorForwardToTheLimit) {
    DriveState state;
    DriveInput in = Level();
    in.accelerator = kHeld;
    RunDriveStep(DriveSettings{}, in, state);
    for (float w : state.motorSpeeds) EXPECT_FLOAT_EQ(w, -7000.0f * kDt);
    for (int n = 0; n < 480; ++n) RunDriveStep(DriveSettings{}, in, state);
    for (float w : state.motorSpeeds) EXPECT_EQ(w, -14000.0f);

    DriveSettings upgraded;
    upgraded.maxFwdSpeed = -17000.0f;
    for (int n = 0; n < 480; ++n) RunDriveStep(upgraded, in, state);
    EXPECT_EQ(state.motorSpeeds[0], -17000.0f);
}

TEST(DriveStep, SlopeSlowsTheRampUphillAndSpeedsItDownhill) {
    struct Case {
        float euler;
        float expectedSlope;
    };
    for (Case c : {Case{20.0f, 20.0f}, Case{340.0f, -20.0f}, Case{0.0f, 0.0f}}) {
        DriveState state;
        DriveInput in = Level();
        in.accelerator = kHeld;
        in.localEulerZ = c.euler;
        RunDriveStep(DriveSettings{}, in, state);
        EXPECT_FLOAT_EQ(state.slope, c.expectedSlope);
        const float pull = 784.8f * std::sin(c.expectedSlope * 3.1415927f / 180.0f);
        EXPECT_NEAR(state.motorSpeeds[0], -kDt * (7000.0f - pull), 1e-3f) << c.euler;
    }
}

TEST(DriveStep, PitchFoldsIntoMinus180To180) {
    EXPECT_FLOAT_EQ(kelkka::FoldPitch(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(kelkka::FoldPitch(179.5f), 179.5f);
    EXPECT_FLOAT_EQ(kelkka::FoldPitch(180.0f), -180.0f);
    EXPECT_FLOAT_EQ(kelkka::FoldPitch(359.0f), -1.0f);
}

TEST(DriveStep, TiltAloneRampsMotorsOneToSevenAndDoesNotCoast) {
    DriveState state = AllAt(-5000.0f);
    DriveInput in = Level();
    in.horizontal = 1.0f;
    for (int n = 0; n < 24; ++n) RunDriveStep(DriveSettings{}, in, state);
    EXPECT_EQ(state.motorSpeeds[0], -5000.0f);
    for (int i = 1; i < kMaxDriveMotors; ++i) EXPECT_NEAR(state.motorSpeeds[i], -5700.0f, 0.05f);

    in.horizontal = -1.0f;
    for (int n = 0; n < 48; ++n) RunDriveStep(DriveSettings{}, in, state);
    EXPECT_EQ(state.motorSpeeds[0], -5000.0f);
    EXPECT_NEAR(state.motorSpeeds[1], -4300.0f, 0.05f);
}

TEST(DriveStep, BrakeWhileMovingForwardClimbsToZeroThenReversesOnlyMotorsOneToSeven) {
    DriveState state = AllAt(-14000.0f);
    DriveInput in = Level();
    in.brake = kHeld;
    RunDriveStep(DriveSettings{}, in, state);
    EXPECT_FLOAT_EQ(state.motorSpeeds[0], -14000.0f + 50500.0f * kDt);
    // Motors 1 … 7 also take the reverse ramp of the drive rule.
    EXPECT_FLOAT_EQ(state.motorSpeeds[1], -14000.0f + (50500.0f + 7000.0f) * kDt);
    int steps = 1;
    while (state.motorSpeeds[0] < 0.0f && steps < 1000) {
        RunDriveStep(DriveSettings{}, in, state);
        for (float w : state.motorSpeeds) ASSERT_LE(w, 0.0f);
        ++steps;
    }
    EXPECT_NEAR(steps * kDt, 14000.0f / 50500.0f, kDt);
    for (int n = 0; n < 480; ++n) RunDriveStep(DriveSettings{}, in, state);
    EXPECT_EQ(state.motorSpeeds[0], 0.0f);
    for (int i = 1; i < kMaxDriveMotors; ++i) EXPECT_EQ(state.motorSpeeds[i], 2000.0f);
}

TEST(DriveStep, BrakeAtStandstillKeepsMotorZeroAndRampsTheOthersToReverse) {
    DriveState state;
    DriveInput in = Level();
    in.brake = kHeld;
    for (int n = 0; n < 24; ++n) RunDriveStep(DriveSettings{}, in, state);
    EXPECT_EQ(state.motorSpeeds[0], 0.0f);
    EXPECT_NEAR(state.motorSpeeds[1], 700.0f, 0.05f);
    for (int n = 0; n < 240; ++n) RunDriveStep(DriveSettings{}, in, state);
    EXPECT_EQ(state.motorSpeeds[0], 0.0f);
    for (int i = 1; i < kMaxDriveMotors; ++i) EXPECT_EQ(state.motorSpeeds[i], 2000.0f);
}

TEST(DriveStep, BrakeWhileRollingBackwardDropsMotorZeroToZeroAndHoldsIt) {
    DriveState state = AllAt(2000.0f);
    DriveInput in = Level();
    in.brake = kHeld;
    RunDriveStep(DriveSettings{}, in, state);
    EXPECT_FLOAT_EQ(state.motorSpeeds[0], 2000.0f - 50500.0f * kDt);
    // The reverse ramp of motors 1 … 7 is clamped at the limit before the brake acts.
    EXPECT_FLOAT_EQ(state.motorSpeeds[1], 2000.0f - 50500.0f * kDt);
    int steps = 1;
    while (state.motorSpeeds[0] > 0.0f && steps < 100) {
        RunDriveStep(DriveSettings{}, in, state);
        ++steps;
    }
    EXPECT_EQ(steps, 10);  // 2000 / 50500 s
    // Once motor 0 stands, braking ends and the others take the reverse ramp again.
    const float before = state.motorSpeeds[1];
    RunDriveStep(DriveSettings{}, in, state);
    EXPECT_EQ(state.motorSpeeds[0], 0.0f);
    EXPECT_FLOAT_EQ(state.motorSpeeds[1], before + 7000.0f * kDt);
}

// The direction rule and the body torques for each pedal and tilt combination.
TEST(DriveStep, PedalAndTiltTable) {
    struct Case {
        const char* what;
        PedalState accel, brake;
        float h;
        float dir;
        bool motor0;
        float torque;  // in units of kTorqueFactor
    };
    const float tp = 23900.0f, tn = -2800.0f;
    const Case cases[] = {
        {"throttle", kHeld, {}, 0.0f, 1.0f, true, tp},
        {"throttle with tilt", kHeld, {}, -1.0f, 1.0f, true, tp - 1.0f},
        {"both with tilt", kHeld, kHeld, 1.0f, 1.0f, true, tp + tn + 1.0f},
        {"both with back tilt", kHeld, kHeld, -1.0f, -1.0f, true, tp + tn - 1.0f},
        {"both, no tilt", kHeld, kHeld, 0.0f, -1.0f, false, tp + tn},
        {"brake", {}, kHeld, 0.0f, -1.0f, false, tn},
        {"brake with tilt", {}, kHeld, 1.0f, -1.0f, false, tn + 1.0f},
        {"tilt only", {}, {}, 1.0f, 1.0f, false, 1.0f},
        {"nothing", {}, {}, 0.0f, 0.0f, false, 0.0f},
        {"throttle let go", kUp, {}, 1.0f, 0.0f, false, 1.0f},
        {"throttle let go, brake held", kUp, kHeld, 0.0f, 0.0f, false, tn},
        {"brake let go under throttle", kHeld, kUp, 0.0f, 1.0f, true, 2.0f * tp},
        {"throttle pressed", {true, true, false}, {}, 0.0f, 1.0f, true, tp},
    };
    for (const Case& c : cases) {
        DriveState state = AllAt(-1000.0f);
        DriveInput in = Level();
        in.accelerator = c.accel;
        in.brake = c.brake;
        in.horizontal = c.h;
        const auto r = RunDriveStep(DriveSettings{}, in, state);
        EXPECT_EQ(state.dir, c.dir) << c.what;
        EXPECT_EQ(state.torqueDir, c.h) << c.what;
        EXPECT_EQ(r.motor0Driven, c.motor0) << c.what;
        EXPECT_NEAR(r.bodyTorque, c.torque * kTorqueFactor, 1.0f) << c.what;
        EXPECT_FALSE(r.horizontalWritten) << c.what;
    }
}

TEST(DriveStep, FinishOverrideReversesWhileMovingForwardThenCoasts) {
    DriveState state = AllAt(-3000.0f);
    DriveInput in = Level();
    in.maalissa = true;
    in.velocity = 4.0f;
    in.horizontal = 1.0f;  // the player's own tilt is overridden
    auto r = RunDriveStep(DriveSettings{}, in, state);
    ASSERT_TRUE(r.horizontalWritten);
    EXPECT_EQ(*r.horizontalWritten, -1.0f);
    EXPECT_EQ(state.dir, -1.0f);
    EXPECT_EQ(state.motorSpeeds[0], -3000.0f);
    EXPECT_FLOAT_EQ(state.motorSpeeds[1], -3000.0f + 7000.0f * kDt);
    EXPECT_NEAR(r.bodyTorque, -kTorqueFactor, 1e-4f);

    in.velocity = -0.5f;
    r = RunDriveStep(DriveSettings{}, in, state);
    ASSERT_TRUE(r.horizontalWritten);
    EXPECT_EQ(*r.horizontalWritten, 0.0f);
    EXPECT_EQ(state.dir, 0.0f);
    EXPECT_GT(StepsToStandstill(state, in, 1000), 0);
}

// Whatever the inputs, the clamps hold every motor within the speed limits.
TEST(DriveStep, RandomInputsKeepEveryMotorWithinTheLimits) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> bit(0, 1);
    std::uniform_int_distribution<int> tilt(-1, 1);
    std::uniform_real_distribution<float> angle(0.0f, 359.9f);
    DriveSettings s;
    DriveState state;
    for (int n = 0; n < 20000; ++n) {
        DriveInput in = Level();
        in.accelerator = {bit(rng) == 1, bit(rng) == 1, bit(rng) == 1};
        in.brake = {bit(rng) == 1, bit(rng) == 1, bit(rng) == 1};
        in.horizontal = static_cast<float>(tilt(rng));
        in.localEulerZ = angle(rng);
        in.maalissa = n % 500 < 20;
        in.velocity = static_cast<float>(tilt(rng));
        RunDriveStep(s, in, state);
        for (float w : state.motorSpeeds) {
            ASSERT_GE(w, s.maxFwdSpeed);
            ASSERT_LE(w, s.maxBwdSpeed);
        }
    }
}

}  // namespace
