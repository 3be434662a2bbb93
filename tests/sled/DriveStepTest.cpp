/*
 * Checks the motor speed rules of the sled, for pedal input through RunDriveStep and for
 * single-axis input through RunTunedDriveStep. The tests set up a DriveState, feed it steps of
 * 1/240 s and compare speeds, direction and body torque with rates worked out by hand. Forward is
 * negative, so the forward limit is the lowest speed allowed. The state carries over from step to
 * step, so the order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "sled/drive/DriveStep.h"

using kelkka::DriveInput;
using kelkka::DriveSettings;
using kelkka::DriveState;
using kelkka::kMaxDriveMotors;
using kelkka::kTorqueFactor;
using kelkka::kTunedDriveSettings;
using kelkka::RunDriveStep;
using kelkka::RunTunedDriveStep;
using kelkka::TunedDriveInput;
using platform::PedalState;

namespace {

constexpr float kDt = 1.0f / 240.0f;
// A pedal in mid-hold has only the first flag set. In the table further down, a pedal with the
// second flag set as well is "pressed", and one with only the third, like kUp, is "let go".
constexpr platform::PedalState kHeld{true, false, false};
constexpr platform::PedalState kUp{false, false, true};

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

TunedDriveInput TunedLevel(float axis, bool brake = false) {
    TunedDriveInput in;
    in.axis = axis;
    in.brake = brake;
    in.dt = kDt;
    return in;
}

// The two overloads let StepsToStandstill choose the step function by the type of its input.
void Step(const DriveSettings& s, const DriveInput& in, DriveState& state) {
    RunDriveStep(s, in, state);
}
void Step(const DriveSettings& s, const TunedDriveInput& in, DriveState& state) {
    RunTunedDriveStep(s, in, state);
}

// Steps until every motor is 0; -1 if that takes longer than `limit`.
template <class Input>
int StepsToStandstill(DriveState& state, const Input& in, int limit,
                      const DriveSettings& s = DriveSettings{}) {
    // Counts from 1 because the check follows the step, so a state already at rest gives 1. The
    // exact comparison with 0 works only if the step clamps at zero instead of swinging past it.
    for (int n = 1; n <= limit; ++n) {
        Step(s, in, state);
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
    // 14000 / 10100 s is 332.7 steps, so the motors stand after 333. Rounding up to a whole step
    // is why one kDt of tolerance is allowed.
    EXPECT_NEAR(steps * kDt, 14000.0f / 10100.0f, kDt);
    for (int n = 0; n < 480; ++n) {
        RunDriveStep(DriveSettings{}, in, state);
        for (float w : state.motorSpeeds) ASSERT_EQ(w, 0.0f);
    }
}

TEST(DriveStep, CoastingBackwardStopsAtZeroFromAbove) {
    DriveState state = AllAt(2000.0f);
    const int steps = StepsToStandstill(state, Level(), 1000);
    // 2000 / 10100 s is 47.5 steps, so 48 are expected. The -1 of a run that never stops would
    // miss this range too.
    EXPECT_NEAR(steps * kDt, 2000.0f / 10100.0f, kDt);
}

TEST(DriveStep, ThrottleRampsEveryMotorForwardToTheLimit) {
    DriveState state;
    DriveInput in = Level();
    in.accelerator = kHeld;
    RunDriveStep(DriveSettings{}, in, state);
    for (float w : state.motorSpeeds) EXPECT_FLOAT_EQ(w, -7000.0f * kDt);
    // At 7000 a second the limit of 14000 is 480 steps away. With the one above this makes 481, so
    // the clamp must act and the result can be compared exactly.
    for (int n = 0; n < 480; ++n) RunDriveStep(DriveSettings{}, in, state);
    for (float w : state.motorSpeeds) EXPECT_EQ(w, -14000.0f);

    DriveSettings upgraded;
    upgraded.maxFwdSpeed = -17000.0f;
    // Raising the limit in mid-run lets the ramp go on from -14000: the missing 3000 take about
    // 103 steps, and the rest sit at the new limit.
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
        // The slope adds a pull to the ramp. At 20 degrees it is about 268.4, so one step gains
        // 28.05 uphill instead of 29.17; at 340 degrees, which folds to -20, the sign turns and
        // the step gains 30.29.
        const float pull = 784.8f * std::sin(c.expectedSlope * 3.1415927f / 180.0f);
        EXPECT_NEAR(state.motorSpeeds[0], -kDt * (7000.0f - pull), 1e-3f) << c.euler;
    }
}

TEST(DriveStep, PitchFoldsIntoMinus180To180) {
    EXPECT_FLOAT_EQ(kelkka::FoldPitch(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(kelkka::FoldPitch(179.5f), 179.5f);
    // The range is half open: 180 itself becomes -180, while anything below it stays as it is.
    EXPECT_FLOAT_EQ(kelkka::FoldPitch(180.0f), -180.0f);
    EXPECT_FLOAT_EQ(kelkka::FoldPitch(359.0f), -1.0f);
}

TEST(DriveStep, TiltAloneRampsMotorsOneToSevenAndDoesNotCoast) {
    DriveState state = AllAt(-5000.0f);
    DriveInput in = Level();
    in.horizontal = 1.0f;
    // 24 steps are 0.1 s, so the ramp of 7000 a second moves motors 1 … 7 by 700, from -5000 to
    // -5700. Motor 0 must keep its speed exactly: tilt neither drives it nor lets it coast.
    for (int n = 0; n < 24; ++n) RunDriveStep(DriveSettings{}, in, state);
    EXPECT_EQ(state.motorSpeeds[0], -5000.0f);
    for (int i = 1; i < kMaxDriveMotors; ++i) EXPECT_NEAR(state.motorSpeeds[i], -5700.0f, 0.05f);

    in.horizontal = -1.0f;
    // 48 steps the other way give back 1400, from -5700 to -4300.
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
        // Motors 1 … 7 climb faster and reach zero after about 59 steps, motor 0 only after 67.
        // Until then the others must wait at zero and not start to reverse.
        for (float w : state.motorSpeeds) ASSERT_LE(w, 0.0f);
        ++steps;
    }
    EXPECT_NEAR(steps * kDt, 14000.0f / 50500.0f, kDt);
    // With motor 0 at rest the reverse ramp takes over; 2000 at 7000 a second needs 69 steps, so
    // 480 reach the clamp.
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
    // Only 1300 are left to the reverse limit, about 45 steps; the others show that the limit
    // holds and that motor 0 still does not move.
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
    // Each step takes off 210.4, so nine leave 106.25 and the tenth would pass zero, where the
    // clamp stops it.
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
        platform::PedalState accel, brake;
        float h;
        float dir;
        bool motor0;
        float torque;  // in units of kTorqueFactor
    };
    const float tp = 23900.0f, tn = -2800.0f;
    // The throttle settles the direction alone, but with both pedals held the tilt decides, and
    // without tilt the brake wins and motor 0 is not driven. A pedal let go gives direction 0 even
    // under tilt, unless the throttle is still held. The torques add up: both pedals with forward
    // tilt give 23900 - 2800 + 1 = 21101 units, and a brake let go under throttle counts the
    // throttle torque twice.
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
        // A fresh state for each row keeps the direction and speeds of one row out of the next.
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
        EXPECT_FALSE(r.finishTilt) << c.what;
    }
}

TEST(DriveStep, FinishOverrideReversesWhileMovingForwardThenCoasts) {
    DriveState state = AllAt(-3000.0f);
    DriveInput in = Level();
    in.maalissa = true;
    in.velocity = 4.0f;
    in.horizontal = 1.0f;  // the player's own tilt is overridden
    auto r = RunDriveStep(DriveSettings{}, in, state);
    ASSERT_TRUE(r.finishTilt);
    EXPECT_EQ(*r.finishTilt, -1.0f);
    EXPECT_EQ(state.dir, -1.0f);
    // The override reverses by tilt, not by pedal, so motor 0 keeps its speed while motors 1 … 7
    // take the reverse ramp.
    EXPECT_EQ(state.motorSpeeds[0], -3000.0f);
    EXPECT_FLOAT_EQ(state.motorSpeeds[1], -3000.0f + 7000.0f * kDt);
    // The torque follows the override's tilt of -1; the player's +1 would turn its sign.
    EXPECT_NEAR(r.bodyTorque, -kTorqueFactor, 1e-4f);

    in.velocity = -0.5f;
    r = RunDriveStep(DriveSettings{}, in, state);
    ASSERT_TRUE(r.finishTilt);
    // A tilt of 0 is still an override: the optional is set, which differs from the empty one
    // outside the finish.
    EXPECT_EQ(*r.finishTilt, 0.0f);
    EXPECT_EQ(state.dir, 0.0f);
    EXPECT_GT(StepsToStandstill(state, in, 1000), 0);
}

// Whatever the inputs, the clamps hold every motor within the speed limits.
TEST(DriveStep, RandomInputsKeepEveryMotorWithinTheLimits) {
    // The fixed seed makes a failure repeatable with the same standard library.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> bit(0, 1);
    std::uniform_int_distribution<int> tilt(-1, 1);
    std::uniform_real_distribution<float> angle(0.0f, 359.9f);
    DriveSettings s;
    // One state runs through all 20000 steps, about 83 s of driving, so each step starts from
    // whatever speeds the earlier inputs left.
    DriveState state;
    for (int n = 0; n < 20000; ++n) {
        DriveInput in = Level();
        // The flags are drawn independently, so contradictory ones, such as held and let go at
        // once, are covered as well.
        in.accelerator = {bit(rng) == 1, bit(rng) == 1, bit(rng) == 1};
        in.brake = {bit(rng) == 1, bit(rng) == 1, bit(rng) == 1};
        in.horizontal = static_cast<float>(tilt(rng));
        in.localEulerZ = angle(rng);
        // The finish override is on for 20 steps in every 500, which also tests going into it and
        // out of it again.
        in.maalissa = n % 500 < 20;
        in.velocity = static_cast<float>(tilt(rng));
        RunDriveStep(s, in, state);
        for (float w : state.motorSpeeds) {
            ASSERT_GE(w, s.maxFwdSpeed);
            ASSERT_LE(w, s.maxBwdSpeed);
        }
    }
}

// The tuned keyboard controller: one axis drives and tilts, a key brakes; the motor rules
// are the ones above.

TEST(TunedDriveStep, AxisSetsDirectionTiltTorqueAndWhetherMotorZeroIsDriven) {
    for (float axis : {1.0f, 0.4f, -0.25f, -1.0f, 0.0f}) {
        DriveState state = AllAt(-1000.0f);
        const auto r = RunTunedDriveStep(kTunedDriveSettings, TunedLevel(axis), state);
        EXPECT_EQ(state.dir, axis);
        EXPECT_EQ(state.torqueDir, axis);
        EXPECT_FLOAT_EQ(r.bodyTorque, axis * kTorqueFactor) << axis;
        EXPECT_EQ(r.motor0Driven, axis != 0.0f);
        if (axis != 0.0f) {
            // The axis scales the ramp: 0.4 moves a motor from -1000 to -1008.33 in one step,
            // -0.25 to -994.79. Axis 0 is left out because the motors coast then, at another rate.
            for (float w : state.motorSpeeds) EXPECT_FLOAT_EQ(w, -1000.0f - axis * 5000.0f * kDt);
        }
    }
}

TEST(TunedDriveStep, RampsToTheTunedLimitsAndFollowsTheSlope) {
    DriveState state;
    // 10000 at 5000 a second takes 480 steps, and the way back from -10000 to 2000 takes 576, so
    // 960 reach the clamp in both directions.
    for (int n = 0; n < 960; ++n) RunTunedDriveStep(kTunedDriveSettings, TunedLevel(1.0f), state);
    for (float w : state.motorSpeeds) EXPECT_EQ(w, -10000.0f);
    for (int n = 0; n < 960; ++n) RunTunedDriveStep(kTunedDriveSettings, TunedLevel(-1.0f), state);
    for (float w : state.motorSpeeds) EXPECT_EQ(w, 2000.0f);

    DriveState uphill;
    TunedDriveInput in = TunedLevel(1.0f);
    in.localEulerZ = 30.0f;
    RunTunedDriveStep(kTunedDriveSettings, in, uphill);
    EXPECT_FLOAT_EQ(uphill.slope, 30.0f);
    // The sine of 30 degrees is 0.5, so the pull is 392.4 and one step gains 19.2 instead of
    // 20.83.
    EXPECT_NEAR(uphill.motorSpeeds[0], -kDt * (5000.0f - 784.8f * 0.5f), 1e-3f);
}

TEST(TunedDriveStep, ReleasedAxisCoastsEveryMotorToZeroWithinATenthOfASecond) {
    DriveState state = AllAt(-10000.0f);
    DriveState rolling = AllAt(2000.0f);
    // 10000 / 100100 s is 23.98 steps of 1/240 s.
    EXPECT_EQ(StepsToStandstill(state, TunedLevel(0.0f), 1000, kTunedDriveSettings), 24);
    // Coasting from the reverse side must stop at zero too; 2000 at this rate takes about 5 steps.
    EXPECT_GT(StepsToStandstill(rolling, TunedLevel(0.0f), 1000, kTunedDriveSettings), 0);
    for (int n = 0; n < 240; ++n) {
        RunTunedDriveStep(kTunedDriveSettings, TunedLevel(0.0f), state);
        for (float w : state.motorSpeeds) ASSERT_EQ(w, 0.0f);
    }
}

TEST(TunedDriveStep, BrakeClimbsToZeroAt22500AndStopsThere) {
    // With the axis held the brake works against the forward ramp: 22500 - 5000 a second.
    DriveState state = AllAt(-5000.0f);
    RunTunedDriveStep(kTunedDriveSettings, TunedLevel(1.0f, true), state);
    for (float w : state.motorSpeeds) EXPECT_FLOAT_EQ(w, -5000.0f + (22500.0f - 5000.0f) * kDt);
    // Released, coasting adds its own 100100 to the brake's 22500.
    DriveState coasting = AllAt(-5000.0f);
    RunTunedDriveStep(kTunedDriveSettings, TunedLevel(0.0f, true), coasting);
    EXPECT_FLOAT_EQ(coasting.motorSpeeds[0], -5000.0f + (100100.0f + 22500.0f) * kDt);
    // From -5000 the net 17500 a second reaches zero in about 69 steps. The remaining ones show
    // that the held axis cannot pull the motors away from zero while the brake is on.
    for (int n = 0; n < 480; ++n) {
        RunTunedDriveStep(kTunedDriveSettings, TunedLevel(1.0f, true), state);
        for (float w : state.motorSpeeds) ASSERT_LE(w, 0.0f);
    }
    for (float w : state.motorSpeeds) EXPECT_EQ(w, 0.0f);

    DriveState backward = AllAt(1500.0f);
    RunTunedDriveStep(kTunedDriveSettings, TunedLevel(-1.0f, true), backward);
    // The brake works against the direction of rolling, so here it is subtracted: 1500 falls to
    // about 1427.1 although the axis pushes backward.
    EXPECT_FLOAT_EQ(backward.motorSpeeds[0], 1500.0f + (5000.0f - 22500.0f) * kDt);
}

}  // namespace
