// Re-running recorded races: a replay comes out bit for bit as recorded whatever the game
// did before the race, and a re-run that leaves the recording says so.
#include <gtest/gtest.h>

#include "app/Game.h"
#include "app/RaceReplay.h"
#include "app/ScratchDataDir.h"
#include "replay/ReplayFile.h"

namespace kelkka {
namespace {

struct Recorded {
    AutoplayResult result;
    replay::Replay replay;
};

// Course 0 by the autoplay, recorded; with `raceBefore`, after a whole race on course 1 in
// the same game, so that the clock, the store and the shared flags are all well used.
Recorded Record(bool raceBefore) {
    ScratchDataDir dir("replay-test");
    GameOptions options;
    options.dataDir = dir.path();
    options.scriptedHttp = true;
    Game game(options);
    if (raceBefore) {
        AutoplayOptions before;
        before.level = 1;
        before.backFlips = true;
        RunAutoplay(game, before);
    }
    Recorded r;
    AutoplayOptions ride;
    ride.level = 0;
    r.result = RunAutoplay(game, ride, &r.replay);
    return r;
}

ReplayRun Rerun(const replay::Replay& replay) {
    ScratchDataDir dir("replay-test");
    GameOptions options;
    options.dataDir = dir.path();
    options.scriptedHttp = true;
    Game game(options);
    return RunReplay(game, replay);
}

TEST(ReplayRunTest, ARaceRecordedAfterAnotherReplaysExactlyInAFreshGame) {
    const Recorded recorded = Record(/*raceBefore=*/true);
    ASSERT_EQ(recorded.result.ending, "finish");
    EXPECT_GT(recorded.replay.header.clock.frameCount, 1000u);  // the first race's frames

    const ReplayRun run = Rerun(recorded.replay);
    EXPECT_TRUE(run.matches) << run.ToJson().dump();
    EXPECT_EQ(run.result.ending, recorded.result.ending);
    EXPECT_EQ(run.result.time, recorded.result.time);
    EXPECT_EQ(run.result.coins, recorded.result.coins);
    EXPECT_EQ(run.result.frames, recorded.result.frames);
    EXPECT_EQ(run.result.pose, recorded.result.pose);
    // A whole course's controls within a few kilobytes, and its ghost's pose track within
    // half a kilobyte a second of race, through the file and back.
    replay::Replay controls = recorded.replay;
    controls.poses = {};
    const std::size_t controlBytes = replay::EncodeReplay(controls).size();
    EXPECT_LT(controlBytes, 4096u);
    const std::vector<std::uint8_t> bytes = replay::EncodeReplay(recorded.replay);
    ASSERT_FALSE(recorded.replay.poses.empty());
    EXPECT_LT(static_cast<double>(bytes.size() - controlBytes), 512.0 * recorded.result.time);
    EXPECT_TRUE(Rerun(replay::DecodeReplay(bytes)).matches);
}

TEST(ReplayRunTest, ChangedControlsOrAChangedOutcomeDoNotMatch) {
    const Recorded recorded = Record(/*raceBefore=*/false);
    ASSERT_GT(recorded.replay.steps.size(), 20u);

    replay::Replay tilted = recorded.replay;
    replay::StepRun& middle = tilted.steps[tilted.steps.size() / 2];
    middle.controls.horizontal = middle.controls.horizontal == 1.0f ? -1.0f : 1.0f;
    const ReplayRun tiltedRun = Rerun(tilted);
    EXPECT_FALSE(tiltedRun.matches);

    replay::Replay claimed = recorded.replay;
    claimed.outcome.time -= 1.0f;  // a time the controls do not ride
    const ReplayRun claimedRun = Rerun(claimed);
    EXPECT_FALSE(claimedRun.matches);
    EXPECT_EQ(claimedRun.result.time, recorded.result.time);

    replay::Replay cut = recorded.replay;
    cut.steps.pop_back();
    const ReplayRun cutRun = Rerun(cut);
    EXPECT_FALSE(cutRun.matches);
    EXPECT_NE(cutRun.divergence, "");
}

}  // namespace
}  // namespace kelkka
