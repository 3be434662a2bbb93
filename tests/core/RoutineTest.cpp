#include <gtest/gtest.h>

#include "platform/core/Engine.h"

using namespace platform;

namespace {

constexpr double kFrame = 1.0 / 60.0;

class Waiter : public Component {
public:
    int stage = 0;
    double endedAtRealTime = -1.0;
    bool ready = false;

    Routine WaitOneSecond() {
        stage = 1;
        co_await WaitForSeconds{1.0};
        stage = 2;
        endedAtRealTime = time().unscaledTime();
    }
    Routine WaitForFlag() {
        co_await WaitUntil{[this] { return ready; }};
        stage = 10;
    }
    Routine Steps() {
        stage = 1;
        co_await NextFrame{};
        stage = 2;
        co_await EndOfFrame{};
        stage = 3;
    }
    Routine Loop() {
        for (;;) {
            co_await WaitForSeconds{0.1};
            ++stage;
        }
    }
    // Waits for another routine, then notes when it went on.
    Routine After(RoutineId other) {
        co_await RoutineEnded(other);
        stage = 100;
        endedAtRealTime = time().unscaledTime();
    }
    Routine Ticks(double period) {
        for (Every ticks(time().time(), period);;) {
            co_await ticks.Next();
            ++stage;
        }
    }
};

class RoutineTest : public ::testing::Test {
protected:
    Waiter& MakeWaiter() {
        auto& o = engine.CreateObject("w");
        return *o.AddComponent<Waiter>();
    }
    Engine engine;
};

TEST_F(RoutineTest, RunsSynchronouslyToTheFirstWait) {
    Waiter& w = MakeWaiter();
    w.StartRoutine("WaitOneSecond", w.WaitOneSecond());
    EXPECT_EQ(w.stage, 1);
    EXPECT_TRUE(w.IsRoutineRunning("WaitOneSecond"));
}

// A 1 s wait in scaled time lasts 1/scale of real time, and forever at scale 0.
TEST_F(RoutineTest, ScaledWaitFollowsTheTimeScale) {
    struct Case {
        float scale;
        double expectedRealSeconds;
    };
    for (Case c : {Case{1.0f, 1.0}, Case{0.3f, 1.0 / 0.3}}) {
        Engine e;
        auto* w = e.CreateObject("w").AddComponent<Waiter>();
        e.time().SetTimeScale(c.scale);
        w->StartRoutine("WaitOneSecond", w->WaitOneSecond());
        e.RunFrames(600, kFrame);
        EXPECT_EQ(w->stage, 2) << "scale " << c.scale;
        // It ends in the first frame at or past the deadline.
        EXPECT_NEAR(w->endedAtRealTime, c.expectedRealSeconds, kFrame + 1e-9) << "scale " << c.scale;
    }
    Waiter& frozen = MakeWaiter();
    engine.time().SetTimeScale(0.0f);
    frozen.StartRoutine("WaitOneSecond", frozen.WaitOneSecond());
    engine.RunFrames(3000, kFrame);
    EXPECT_EQ(frozen.stage, 1);
}

// A loop on Every keeps its period at any frame length: 0.17 s ticks number 58 in 10 s at
// 60, 30 and 7 frames a second (one wait from each wake-up gives 54, 50 and 35), and none
// while the time scale is 0.
TEST_F(RoutineTest, EveryKeepsItsPeriodAtAnyFrameRate) {
    for (const double frame : {1.0 / 60.0, 1.0 / 30.0, 1.0 / 7.0}) {
        Engine e;
        auto* w = e.CreateObject("w").AddComponent<Waiter>();
        w->StartRoutine("Ticks", w->Ticks(0.17));
        while (e.time().time() < 10.0 - 1e-9) e.RunFrames(1, frame);
        EXPECT_NEAR(w->stage, 58, 1) << "frame " << frame;
        e.time().SetTimeScale(0.0f);
        const int before = w->stage;
        e.RunFrames(100, frame);
        EXPECT_EQ(w->stage, before);
    }
}

TEST_F(RoutineTest, NextFrameAndEndOfFrame) {
    Waiter& w = MakeWaiter();
    engine.Frame(kFrame);
    w.StartRoutine("Steps", w.Steps());
    EXPECT_EQ(w.stage, 1);
    engine.Frame(kFrame);
    // Resumed after the updates of the next frame, then again at that frame's end.
    EXPECT_EQ(w.stage, 3);
}

TEST_F(RoutineTest, WaitUntilTestsOncePerFrame) {
    Waiter& w = MakeWaiter();
    w.StartRoutine("WaitForFlag", w.WaitForFlag());
    engine.RunFrames(5, kFrame);
    EXPECT_EQ(w.stage, 0);
    w.ready = true;
    engine.Frame(kFrame);
    EXPECT_EQ(w.stage, 10);
    EXPECT_FALSE(w.IsRoutineRunning("WaitForFlag"));
}

TEST_F(RoutineTest, StopByNameLeavesOthersRunning) {
    Waiter& w = MakeWaiter();
    w.StartRoutine("Loop", w.Loop());
    w.StartRoutine("WaitOneSecond", w.WaitOneSecond());
    w.StopRoutine("Loop");
    EXPECT_FALSE(w.IsRoutineRunning("Loop"));
    EXPECT_TRUE(w.IsRoutineRunning("WaitOneSecond"));
    engine.RunFrames(70, kFrame);
    EXPECT_EQ(w.stage, 2);  // the loop would have counted on
}

// One routine awaits another: it goes on in the frame pass after the other ended, whether
// the other ran to its end or was stopped, and at once when the other is over already.
TEST_F(RoutineTest, ARoutineAwaitsAnotherToItsEndOrItsStop) {
    struct Case {
        const char* what;
        bool stopped;
        double expectedRealSeconds;
    };
    for (const Case& c : {Case{"ran out", false, 1.0}, Case{"stopped", true, 0.5}}) {
        Engine e;
        auto* w = e.CreateObject("w").AddComponent<Waiter>();
        auto* follower = e.CreateObject("f").AddComponent<Waiter>();
        const RoutineId second = w->StartRoutine("WaitOneSecond", w->WaitOneSecond());
        follower->StartRoutine("After", follower->After(second));
        e.RunFrames(30, kFrame);
        EXPECT_EQ(follower->stage, 0) << c.what;
        if (c.stopped) w->StopRoutine(second);
        e.RunFrames(60, kFrame);
        EXPECT_EQ(follower->stage, 100) << c.what;
        EXPECT_NEAR(follower->endedAtRealTime, c.expectedRealSeconds, kFrame + 1e-9) << c.what;
    }
    Waiter& w = MakeWaiter();
    w.StartRoutine("After", w.After(RoutineId{}));
    EXPECT_EQ(w.stage, 100);
}

// An id stops the one routine it names: not another started under the same name, nor,
// once its own is over, a later one.
TEST_F(RoutineTest, StopByIdStopsOnlyItsOwnRoutine) {
    Waiter& w = MakeWaiter();
    const RoutineId first = w.StartRoutine("Loop", w.Loop());
    const RoutineId second = w.StartRoutine("Loop", w.Loop());
    w.StopRoutine(first);
    EXPECT_FALSE(w.IsRoutineRunning(first));
    EXPECT_TRUE(w.IsRoutineRunning(second));
    EXPECT_TRUE(w.IsRoutineRunning("Loop"));
    w.StopRoutine("Loop");
    const RoutineId later = w.StartRoutine("Loop", w.Loop());
    w.StopRoutine(second);
    EXPECT_NE(later, second);
    EXPECT_TRUE(w.IsRoutineRunning(later));
}

TEST_F(RoutineTest, RoutinesDieWithDeactivationAndDestruction) {
    Waiter& a = MakeWaiter();
    Waiter& b = MakeWaiter();
    a.StartRoutine("Loop", a.Loop());
    b.StartRoutine("Loop", b.Loop());
    engine.RunFrames(10, kFrame);
    a.object().SetActive(false);
    engine.Destroy(b.object());
    engine.Frame(kFrame);
    EXPECT_EQ(engine.routines().Count(), 0u);
    int stageBefore = a.stage;
    a.object().SetActive(true);
    engine.RunFrames(30, kFrame);
    EXPECT_EQ(a.stage, stageBefore);  // stopped, not paused
}

TEST_F(RoutineTest, ARoutineMayStopItself) {
    struct SelfStopper : Component {
        int after = 0;
        Routine Run() {
            co_await NextFrame{};
            StopRoutine("Run");
            co_await NextFrame{};
            after = 1;
        }
    };
    auto* s = engine.CreateObject("s").AddComponent<SelfStopper>();
    s->StartRoutine("Run", s->Run());
    engine.RunFrames(5, kFrame);
    EXPECT_EQ(s->after, 0);
    EXPECT_EQ(engine.routines().Count(), 0u);
}

}  // namespace
