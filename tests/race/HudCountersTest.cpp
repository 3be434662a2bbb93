// The HUD's points, stopwatch and countdown labels on a scene of their own, run headless.
#include <gtest/gtest.h>

#include <string>

#include "app/Game.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "race/AvatarTimer.h"
#include "race/Points.h"
#include "racestate/RaceState.h"
#include "support/TempDir.h"
#include "support/TestScene.h"

namespace {

class HudCounters : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::LoadTestScene(game.engine(), RACE_TEST_DATA "/scenes/HudCounters.json");
    }

    std::string Label(const char* name) {
        platform::Object* o = game.engine().Find(std::string("Canvas/") + name);
        return o ? o->GetComponent<platform::Text>()->text : "(no label)";
    }
    // Frames of a length that float time keeps exactly.
    void Quarters(int n) {
        // Whole numbers of quarter seconds add up without rounding, so the tests can expect exact
        // label texts.
        for (int i = 0; i < n; ++i) game.engine().Frame(0.25);
    }

    // Declared before the game, so that the directory exists when the game is built and is removed
    // only after the game is gone.
    testsupport::TempDir dataDir;
    kelkka::Game game{{.headless = true, .dataDir = dataDir.Path()}};
};

TEST_F(HudCounters, PointsShowTheCoursePointsEveryFrame) {
    game.Step(1);
    EXPECT_EQ(Label("Points"), "Points :0");
    kelkka::RaceState::Of(game.engine()).facts().loppuPisteet = 1250;
    game.Step(1);
    EXPECT_EQ(Label("Points"), "Points :1250");
    EXPECT_EQ(game.engine().Find("Canvas/Points")->GetComponent<kelkka::Points>()->points, 1250);
}

TEST_F(HudCounters, StopwatchCountsFromItsStartAndStandsStillWhilePaused) {
    Quarters(1);  // starts in this frame
    EXPECT_EQ(Label("Stopwatch"), "0:0:0");
    // 261 quarters are 65.25 s, shown as 1 minute and 5.25 seconds. The starting frame itself adds
    // nothing.
    Quarters(261);
    EXPECT_EQ(Label("Stopwatch"), "1:5.25:0");
    game.engine().time().SetTimeScale(0.0f);
    Quarters(20);
    EXPECT_EQ(Label("Stopwatch"), "1:5.25:0");
    game.engine().time().SetTimeScale(1.0f);
    // 239 quarters add 59.75 s to the 65.25 s, exactly 125 s or 2:5. Any time counted during the
    // pause would show up here.
    Quarters(239);
    EXPECT_EQ(Label("Stopwatch"), "2:5:0");
}

TEST_F(HudCounters, CountdownRunsOnPastZeroIntoNegativeSeconds) {
    game.Step(1);
    EXPECT_EQ(Label("Countdown"), "Time :39");
    // The timer starts from 40 s, so it now stands at about -0.52. The label cuts the fraction
    // towards zero and therefore reads 0 on both sides of zero; -1 appears only once a full second
    // has passed below it.
    Quarters(162);  // 40.5 s and the first frame
    EXPECT_EQ(Label("Countdown"), "Time :0");
    Quarters(4);
    EXPECT_EQ(Label("Countdown"), "Time :-1");
    const float left =
        game.engine().Find("Canvas/Countdown")->GetComponent<kelkka::AvatarTimer>()->myTimer;
    // 41.5 s of quarters and one frame of 1/60 s have been taken from 40 s. The sixtieth is not
    // exact in binary, hence the tolerance.
    EXPECT_NEAR(left, -1.5f - 1.0f / 60.0f, 1e-4f);
    game.engine().time().SetTimeScale(0.0f);
    Quarters(40);
    EXPECT_EQ(game.engine().Find("Canvas/Countdown")->GetComponent<kelkka::AvatarTimer>()->myTimer,
              left);
}

TEST_F(HudCounters, CountdownLogsGameOverInTheFrameItIsExactlyZero) {
    // Capturing starts after SetUp, so messages from loading the scene do not count towards the
    // single entry expected below.
    platform::LogCapture log;
    Quarters(3);
    EXPECT_FALSE(log.Contains("GAME OVER"));
    // The fourth quarter brings the one-second countdown to exactly zero. Frames of 1/60 s could
    // step past zero through rounding, and the message depends on hitting it.
    Quarters(1);
    EXPECT_EQ(Label("ShortCountdown"), "Time :0");
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].text, "GAME OVER");
    Quarters(8);
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(Label("ShortCountdown"), "Time :-2");
}

}  // namespace
