/*
 * Feeds hand-made probe readings to the trick counters frame by frame and checks which flags rise
 * and what is counted. A small driver turns an airborne sled through a series of angles, lands it,
 * and notes the frames in which the flip flags were up. Counters and flags carry over from one
 * step to the next, so every case starts with fresh ones and the order of its frames matters. The
 * flip tests cover angle stages and ground contact, the rest the run lengths behind wheelie and
 * air awards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tricks/TrickCounters.h"

using kelkka::TrickCounters;
using kelkka::TrickFlags;
using kelkka::TrickProbes;

namespace {

// The remainder from fmod keeps the sign of its input, so negative angles need the extra turn: -6
// becomes 354, while 720 becomes 0.
float Wrap(float a) {
    a = std::fmod(a, 360.0f);
    return a < 0.0f ? a + 360.0f : a;
}

struct Jump {
    TrickCounters counters;
    TrickFlags flags;
    std::vector<int> backFrames, frontFrames;  // frames in which the one-frame flags rose
    int frame = 0;

    // Notes a flag in each frame it is up, so one that stayed up for two frames would be listed
    // twice. The list sizes thus also prove that the flags last one frame.
    void Feed(const TrickProbes& p) {
        counters.Step(p, flags);
        if (flags.takaVolttaa) backFrames.push_back(frame);
        if (flags.etuVolttaa) frontFrames.push_back(frame);
        ++frame;
    }
    // Turns the airborne sled from `from` by `by` degrees, `step` degrees a frame.
    void Turn(float from, float by, float step = 6.0f) {
        // The step count is rounded and the loop includes both ends: 360 degrees at 6 a frame
        // feeds 61 frames, and 260 gives 43 steps, ending at 258. A turn by 0 still feeds one
        // frame, at the starting angle.
        const int frames = static_cast<int>(std::lround(std::fabs(by) / step));
        for (int n = 0; n <= frames; ++n) {
            TrickProbes p;
            // The sign comes from the whole turn, so a negative one counts down: from 0 by -360
            // the second frame is at 354.
            p.angle = Wrap(from + std::copysign(step * static_cast<float>(n), by));
            Feed(p);
        }
    }
    void Land(float angle = 0.0f) {
        TrickProbes p;
        p.rear = p.skis = true;
        p.angle = angle;
        Feed(p);
    }
};

TEST(TrickFlips, JumpsCountBackAndFrontFlipsByTheStageRules) {
    struct Case {
        const char* what;
        float from, by;
        float backFlips, frontFlips;
    };
    const Case cases[] = {
        {"one back flip", 0.0f, 360.0f, 1.0f, 0.0f},
        {"two back flips: the second counts as a front flip", 0.0f, 720.0f, 1.0f, 1.0f},
        {"a third turn is a back flip again", 0.0f, 1080.0f, 2.0f, 1.0f},
        {"one front flip", 0.0f, -360.0f, 0.0f, 1.0f},
        {"two front flips", 0.0f, -720.0f, 0.0f, 2.0f},
        {"three quarters of a back flip", 0.0f, 260.0f, 0.0f, 0.0f},
        {"nose-down start turning nose up: a front flip, no back flip", 300.0f, 450.0f, 0.0f, 1.0f},
        {"nose-down start, stopped before 90", 300.0f, 400.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        Jump j;
        // Ground contact before the turn makes the jump start from cleared stages, and shifts the
        // turn's frames by one.
        j.Land();
        j.Turn(c.from, c.by);
        j.Land();
        EXPECT_EQ(j.counters.BackFlip, c.backFlips) << c.what;
        EXPECT_EQ(j.counters.FrontFlip, c.frontFlips) << c.what;
        EXPECT_EQ(j.backFrames.size(), static_cast<size_t>(c.backFlips)) << c.what;
        EXPECT_EQ(j.frontFrames.size(), static_cast<size_t>(c.frontFlips)) << c.what;
    }
}

TEST(TrickFlips, BackFlipFlagRisesForOneFrameWhenTheAnglePasses270) {
    Jump j;
    j.Land();
    j.Turn(0.0f, 360.0f);  // frame n has angle 6n: 276 is frame 46, the landing frame 1
    ASSERT_EQ(j.backFrames.size(), 1u);
    // Frame 45 of the turn is at exactly 270 and does not raise the flag; the angle must be past
    // it.
    EXPECT_EQ(j.backFrames[0], 1 + 46);
    j.Land();
    EXPECT_FALSE(j.flags.takaVolttaa);
    EXPECT_FALSE(j.counters.over90 || j.counters.over180 || j.counters.ali270);
}

TEST(TrickFlips, ContactCancelsAHalfDoneFlip) {
    for (bool touch : {false, true}) {
        Jump j;
        // The pieces join into the same 6-degree sequence as one full turn: up to 264, one frame
        // at 270, then 276 to 360. Only the contact at 270 differs between the two runs.
        j.Turn(0.0f, 264.0f);
        if (touch) {
            j.Land(270.0f);  // a brush of the ground just before the last stage
        } else {
            j.Turn(270.0f, 0.0f);
        }
        j.Turn(276.0f, 84.0f);
        EXPECT_EQ(j.counters.BackFlip, touch ? 0.0f : 1.0f) << touch;
    }
}

TEST(TrickFlips, SkiContactWithTheRearOffClearsStagesButTheStageTestsStillRun) {
    Jump j;
    j.Turn(0.0f, 126.0f);
    TrickProbes ski;
    ski.skis = true;
    ski.angle = 130.0f;
    j.Feed(ski);
    // Cleared by the contact, then raised again in the same frame because the rear is off.
    EXPECT_TRUE(j.counters.over90);
    // One touching probe is enough to end the airborne state, even with the rear off the ground.
    EXPECT_FALSE(j.flags.vielaIlmassa);
}

// Wheelie and air awards rise only after more than 10 and 30 frames in a row.
TEST(TrickCounters, WheelieAndAirThresholds) {
    TrickProbes wheelie;
    wheelie.rear = true;
    wheelie.angle = 45.0f;
    wheelie.velocity = 3.0f;
    const TrickProbes air;
    struct Case {
        const TrickProbes* probes;
        int frames;
        // A pointer to member lets the same loop watch either flag.
        bool TrickFlags::*flag;
        bool risesOnLastFrame;
    };
    const Case cases[] = {
        {&wheelie, 10, &TrickFlags::keulittaa, false},
        {&wheelie, 11, &TrickFlags::keulittaa, true},
        {&air, 30, &TrickFlags::ilmaa, false},
        {&air, 31, &TrickFlags::ilmaa, true},
    };
    for (const Case& c : cases) {
        TrickCounters counters;
        TrickFlags flags;
        for (int n = 1; n <= c.frames; ++n) {
            counters.Step(*c.probes, flags);
            if (n < c.frames) {
                // Checks each frame before the last, so a flag that rises early fails here even if
                // the final value would match.
                ASSERT_FALSE(flags.*c.flag) << c.frames << " frame " << n;
            }
        }
        EXPECT_EQ(flags.*c.flag, c.risesOnLastFrame) << c.frames;
    }
}

TEST(TrickCounters, WheelieBoundsAreStrictAndAnyMissResetsTheCount) {
    TrickProbes good;
    good.rear = true;
    good.angle = 45.0f;
    good.velocity = 3.0f;
    // Works on a copy of the good readings, so each miss differs from a valid wheelie in one field
    // only. The angles 20 and 110 and the velocity 2 sit exactly on their bounds and must already
    // fail.
    auto with = [good](auto change) {
        TrickProbes p = good;
        change(p);
        return p;
    };
    const TrickProbes misses[] = {
        with([](TrickProbes& p) { p.angle = 20.0f; }),
        with([](TrickProbes& p) { p.angle = 110.0f; }),
        with([](TrickProbes& p) { p.velocity = 2.0f; }),
        with([](TrickProbes& p) { p.skis = true; }),
        with([](TrickProbes& p) { p.rear = false; }),
    };
    for (const TrickProbes& miss : misses) {
        TrickCounters counters;
        TrickFlags flags;
        // Twelve frames pass the threshold of more than 10, so the flag is up before the miss
        // arrives.
        for (int n = 0; n < 12; ++n) counters.Step(good, flags);
        ASSERT_TRUE(flags.keulittaa);
        counters.Step(miss, flags);
        EXPECT_FALSE(flags.keulittaa) << miss.angle;
        // The count goes back to zero rather than pausing, so a wheelie must earn its whole run
        // again.
        EXPECT_EQ(counters.Pisteet, 0);
    }
}

TEST(TrickCounters, AirFlagsFollowTheProbes) {
    TrickCounters counters;
    TrickFlags flags;
    for (int n = 0; n < 40; ++n) counters.Step(TrickProbes{}, flags);
    EXPECT_TRUE(flags.vielaIlmassa);
    EXPECT_TRUE(flags.ilmaa);
    TrickProbes helmet;
    helmet.helmet = true;
    // The helmet probe alone counts as contact: it drops both air flags in the same frame and
    // clears the run of 40.
    counters.Step(helmet, flags);
    EXPECT_FALSE(flags.vielaIlmassa);
    EXPECT_FALSE(flags.ilmaa);
    EXPECT_EQ(counters.IlmaPisteet, 0);
}

}  // namespace
