/*
 * Feeds hand-picked values to the rules behind the engine sounds and the rider's grip and compares
 * the decisions they return, without a scene, physics or a playing source. Where a rule has to
 * remember something between calls, the caller owns that memory and passes it in: latches for the
 * engine voice, two flags for the helmet check, a counter for the sled's attitude. Table rows each
 * start from their own memory, while the idle and air tests pass one set of latches through
 * successive calls, so there the order of calls is part of what is checked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dormant/sled/BackupVoice.h"
#include "sled/rider/GripRelease.h"
#include "sled/sound/EngineVoice.h"

using kelkka::BackupVoiceLayer;
using kelkka::BackupVoiceTables;
using kelkka::DecideEngineVoice;
using kelkka::EngineVoiceInput;
using kelkka::EngineVoiceLatches;
using platform::PedalState;

namespace {

// The result is the negated difference of the first two angles divided by the time: (-720 + 600) /
// (1/60) is -7200, so 7200 comes back, and a rise of 30 in half a second gives -60. With a time of
// 0 there is nothing to divide by, and the fourth argument is returned instead.
TEST(Revolutions, ClockwiseWheelIsPositiveAndAPausedFrameKeepsTheLastValue) {
    EXPECT_FLOAT_EQ(kelkka::Revolutions(-720.0f, -600.0f, 1.0f / 60.0f, 0.0f), 7200.0f);
    EXPECT_FLOAT_EQ(kelkka::Revolutions(30.0f, 0.0f, 0.5f, 0.0f), -60.0f);
    EXPECT_FLOAT_EQ(kelkka::Revolutions(5.0f, 5.0f, 0.0f, 1234.0f), 1234.0f);
}

TEST(EngineVoice, PedalEdgesSwitchTheThrottleAndBrakeSounds) {
    // The flags read as held, went down this frame and went up this frame. The held pedals in the
    // last row are {true, false, false} and give no cue, so it is the edges that count.
    const platform::PedalState pressed{true, true, false};
    const platform::PedalState released{false, false, true};
    struct Case {
        const char* what;
        platform::PedalState accel, brake;
        float vauhti;
        bool throttleDown, throttleUp, brakeOn, brakeOff;
    };
    // The brake sound needs a speed strictly above 20: 20.5 gives the cue and 20.0 does not.
    const Case cases[] = {
        {"throttle pressed", pressed, {}, 10.0f, true, false, false, false},
        {"throttle released", released, {}, 10.0f, false, true, false, false},
        {"brake pressed at speed", {}, pressed, 20.5f, false, false, true, false},
        {"brake pressed at 20", {}, pressed, 20.0f, false, false, false, false},
        {"brake released", {}, released, 30.0f, false, false, false, true},
        {"held pedals change nothing",
         {true, false, false},
         {true, false, false},
         30.0f,
         false,
         false,
         false,
         false},
    };
    for (const Case& c : cases) {
        // New latches for each row keep its result independent of the rows before it.
        EngineVoiceLatches latches;
        EngineVoiceInput in;
        in.accelerator = c.accel;
        in.brake = c.brake;
        in.vauhti = c.vauhti;
        in.rpm = 5000.0f;
        const auto cues = DecideEngineVoice(in, latches);
        EXPECT_EQ(cues.throttleDown, c.throttleDown) << c.what;
        EXPECT_EQ(cues.throttleUp, c.throttleUp) << c.what;
        EXPECT_EQ(cues.brakeOn, c.brakeOn) << c.what;
        EXPECT_EQ(cues.brakeOff, c.brakeOff) << c.what;
    }
}

TEST(EngineVoice, IdleStartsOnceAndStopsOnlyAboveTwoThousandAtSpeed) {
    EngineVoiceLatches latches;
    // The latches are captured by reference, so successive calls act as successive frames of one
    // ride and the expectations below depend on their order.
    auto frame = [&latches](float rpm, float vauhti) {
        EngineVoiceInput in;
        in.rpm = rpm;
        in.vauhti = vauhti;
        return DecideEngineVoice(in, latches);
    };
    EXPECT_FALSE(frame(0.0f, 0.0f).idleIn);  // exactly 0: neither idle step
    EXPECT_TRUE(frame(1500.0f, 1.0f).idleIn);
    EXPECT_FALSE(frame(1500.0f, 1.0f).idleIn);   // once
    EXPECT_FALSE(frame(3000.0f, 4.0f).idleOut);  // too slow
    EXPECT_FALSE(frame(1900.0f, 9.0f).idleOut);  // revolutions too low
    // Both limits must be passed in the same frame: 3000 at speed 4 and 1900 at speed 9 each
    // failed above. Stopping also reopens the start, which is why the idle can come in again at
    // -200.
    EXPECT_TRUE(frame(3000.0f, 9.0f).idleOut);
    EXPECT_FALSE(frame(3000.0f, 9.0f).idleOut);
    EXPECT_TRUE(frame(-200.0f, 0.0f).idleIn);  // rolling backward slowly counts as idle
}

TEST(EngineVoice, AirSoundIsScheduledOncePerFlightAndGroundedEveryGroundFrame) {
    EngineVoiceLatches latches;
    auto frame = [&latches](bool airborne) {
        EngineVoiceInput in;
        in.airborne = airborne;
        return DecideEngineVoice(in, latches);
    };
    // The latch starts closed: a sled that starts in the air waits for its first landing.
    EXPECT_FALSE(frame(true).scheduleAirSound);
    EXPECT_TRUE(frame(false).groundAirSound);
    EXPECT_TRUE(frame(true).scheduleAirSound);
    // The first airborne frame after the landing used up the latch; it takes another ground frame
    // to open it again.
    EXPECT_FALSE(frame(true).scheduleAirSound);
    EXPECT_FALSE(frame(true).groundAirSound);
    EXPECT_TRUE(frame(false).groundAirSound);
    EXPECT_TRUE(frame(true).scheduleAirSound);
}

TEST(BackupVoice, LayersCrossfadeOverTheirBands) {
    const BackupVoiceTables t{kelkka::kDefaultMinRpm, kelkka::kDefaultNormalRpm,
                              kelkka::kDefaultMaxRpm, kelkka::kDefaultPitching, 4.0f};
    // At 600 only the first layer sounds, partly faded in and bent down.
    const auto l0 = BackupVoiceLayer(0, 600.0f, t);
    // The fade-in runs from 500 to 720, so 600 is 100/220 of the way: volume about 0.455 and pitch
    // about 0.935.
    EXPECT_FLOAT_EQ(*l0.volume, 100.0f / 220.0f);
    EXPECT_FLOAT_EQ(*l0.pitch, 0.88f + 0.12f * 100.0f / 220.0f);
    for (int i = 1; i < kelkka::kBackupVoiceLayers; ++i) {
        const auto l = BackupVoiceLayer(i, 600.0f, t);
        EXPECT_EQ(*l.volume, 0.0f) << i;
        // An empty pitch is not a pitch of 0: it says that no value was decided for this layer.
        EXPECT_FALSE(l.pitch) << i;
    }
    // Below its band the first layer is at full volume (100, limited by the source).
    EXPECT_EQ(*BackupVoiceLayer(0, 100.0f, t).volume, 100.0f);

    struct Case {
        int layer;
        float r;
        float volume;
        std::optional<float> pitch;
    };
    // For layer 10 the volume is twice the fraction of the way minus 1, so a quarter gives -0.5
    // and three quarters 0.5; the negative value is returned as it is. Its pitch climbs the last
    // 0.06 to 1 over the same stretch. Layer 0 fades over (1360 - 920) / 4 = 110, so 55 above 920
    // leaves half the volume.
    const Case cases[] = {
        {2, 1559.0f, 1.0f, 1.0f},                                     // band centre
        {2, 1829.0f, 1.0f, 1.12f},                                    // band top
        {15, 10000.0f, 1.0f, 1.16f},                                  // last layer bends more
        {10, 5384.0f + 0.25f * 439.0f, -0.5f, 1.0f - 0.06f * 0.75f},  // lower half silent
        {10, 5384.0f + 0.75f * 439.0f, 0.5f, 1.0f - 0.06f * 0.25f},
        {0, 920.0f + 55.0f, 0.5f, std::nullopt},  // above Max: fades over a quarter to 1360
    };
    for (const Case& c : cases) {
        const auto l = BackupVoiceLayer(c.layer, c.r, t);
        EXPECT_NEAR(*l.volume, c.volume, 1e-4f) << c.layer << " at " << c.r;
        // Stops the test if only one side has a pitch, so checking the expected one below is
        // enough before reading both.
        ASSERT_EQ(l.pitch.has_value(), c.pitch.has_value()) << c.layer << " at " << c.r;
        if (c.pitch) {
            EXPECT_NEAR(*l.pitch, *c.pitch, 1e-5f) << c.layer << " at " << c.r;
        }
    }
    // Above its band the last layer is left as it is.
    const auto top = BackupVoiceLayer(15, 12000.0f, t);
    EXPECT_FALSE(top.volume);
    EXPECT_FALSE(top.pitch);
}

TEST(GripRelease, HelmetCheckBreaksTheGripOnceAndOnlyIfStillHeld) {
    struct Case {
        const char* what;
        bool helmet, guard, released;
        bool breakGrip, guardAfter, releasedAfter;
    };
    // In every strike row the guard ends cleared and the release set, but a break is asked for
    // only where the guard was still up and the rider not yet released.
    const Case cases[] = {
        {"no strike", false, true, false, false, true, false},
        {"strike while attached", true, true, false, true, false, true},
        {"strike after the grip broke by force", true, true, true, false, false, true},
        {"second strike", true, false, true, false, false, true},
    };
    for (const Case& c : cases) {
        // The rule changes both flags in place, so it works on copies of the constant row.
        bool guard = c.guard, released = c.released;
        EXPECT_EQ(kelkka::TarkistaKyparaRule(c.helmet, guard, released), c.breakGrip) << c.what;
        EXPECT_EQ(guard, c.guardAfter) << c.what;
        EXPECT_EQ(released, c.releasedAfter) << c.what;
    }
}

// The sled's angle at successive helmet checks, as the body reports it (turns add up).
TEST(GripRelease, ASledLeftOnItsBackLetsGoAndAFlipDoesNot) {
    struct Case {
        const char* what;
        std::vector<float> angles;
        bool letsGo;
    };
    // The parentheses matter: braces would be read as a list of two elements, n and a.
    const auto steady = [](float a, int n) { return std::vector<float>(n, a); };
    // At 72 degrees a check, five checks make a turn: 0, 72, 144, 216, 288. Only 144 and 216 come
    // near upside down, so the count can never build up across turns.
    std::vector<float> flips;  // three back flips at 360 degrees a second
    for (int i = 0; i < 15; ++i) flips.push_back(72.0f * i);
    std::vector<float> oneShort = steady(180.0f, kelkka::kChecksOnItsBack - 1);
    oneShort.push_back(0.0f);
    oneShort.insert(oneShort.end(), kelkka::kChecksOnItsBack - 1, 180.0f);
    // Whole turns drop out and the sign does not matter: 1239 degrees is 159 and -200 is 160, both
    // about 20 from upside down, and both count. A wheelie at 110 and a drop at -115 are 70 and 65
    // away and do not.
    const Case cases[] = {
        {"on its back", steady(180.0f, kelkka::kChecksOnItsBack), true},
        {"on its back after three turns", steady(3 * 360.0f + 159.0f, kelkka::kChecksOnItsBack), true},
        {"on its back, turned the other way", steady(-200.0f, kelkka::kChecksOnItsBack), true},
        {"a check short", steady(180.0f, kelkka::kChecksOnItsBack - 1), false},
        {"upright in between restarts the count", oneShort, false},
        {"a steep wheelie", steady(110.0f, 3 * kelkka::kChecksOnItsBack), false},
        {"nose down on a steep drop", steady(-115.0f, 3 * kelkka::kChecksOnItsBack), false},
        {"flips", flips, false},
    };
    for (const Case& c : cases) {
        int checks = 0;
        bool letGo = false;
        // Only the answer to the last check is kept, so the rows that let go are exactly as long
        // as the limit.
        for (float a : c.angles) letGo = kelkka::OnItsBackTooLong(a, checks);
        EXPECT_EQ(letGo, c.letsGo) << c.what;
    }
}

}  // namespace
