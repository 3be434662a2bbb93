#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Paths.h"
#include "racestate/RaceState.h"

using kelkka::RaceState;

namespace {

class RaceStateTest : public ::testing::Test {
protected:
    void SetUp() override { platform::SetAssetDir(RACESTATE_TEST_DATA); }
    void TearDown() override { platform::SetAssetDir({}); }
};

// What one race left (a crash, a finish, a speed) is gone when the next scene starts, so a
// retry is not ended at once or stopped at its start.
TEST_F(RaceStateTest, EverySceneLoadStartsTheFactsAfresh) {
    platform::Engine engine;
    engine.LoadSceneNow("Empty");
    kelkka::RaceFacts& facts = RaceState::Of(engine).facts();
    facts.OteKirposi = true;
    facts.onkoMaalissa = true;
    facts.Vauhti = 12.5f;
    engine.LoadSceneNow("Empty");
    EXPECT_FALSE(facts.OteKirposi);
    EXPECT_FALSE(facts.onkoMaalissa);
    EXPECT_EQ(facts.Vauhti, 0.0f);
}

// Two engines (a race and its replay's re-run) never see each other's facts; the class-wide
// accessors read those of the engine whose frame runs.
TEST_F(RaceStateTest, EachEngineHasItsOwnAndTheRunningOneIsCurrent) {
    platform::Engine race;
    platform::Engine rerun;
    RaceState::Of(race).facts().lahtoTapahtui = true;
    EXPECT_FALSE(RaceState::Of(rerun).facts().lahtoTapahtui);
    EXPECT_EQ(&RaceState::Of(race), race.GetSystem<RaceState>());
    EXPECT_EQ(&RaceState::Of(rerun), rerun.GetSystem<RaceState>());
    race.Frame(1.0 / 60.0);
    EXPECT_TRUE(RaceState::Current().lahtoTapahtui);
    rerun.Frame(1.0 / 60.0);
    EXPECT_FALSE(RaceState::Current().lahtoTapahtui);
}

// With no engine left, the accessors read a blank record and writes through them go nowhere
// a later race could see.
TEST_F(RaceStateTest, WithNoEngineTheAccessorsReadBlank) {
    {
        platform::Engine engine;
        RaceState::Of(engine).facts().keulittaa = true;
        EXPECT_TRUE(RaceState::Current().keulittaa);
    }
    RaceState::Current().keulittaa = true;
    EXPECT_FALSE(RaceState::Current().keulittaa);
}

// Reads a made-up speed that grows by one a measure.
class CountingMeter : public kelkka::RaceMeter {
public:
    void MeasureRace(kelkka::RaceFacts& facts) override { facts.Vauhti = ++measures; }
    float measures = 0.0f;
};

// A meter measures once a frame from when it is added until it is removed or its scene ends.
TEST_F(RaceStateTest, AMeterMeasuresOnceAFrameUntilItOrItsSceneIsGone) {
    platform::Engine engine;
    RaceState& race = RaceState::Of(engine);
    CountingMeter removed;
    CountingMeter sceneEnds;
    race.AddMeter(removed);
    engine.RunFrames(3, 1.0 / 60.0);
    EXPECT_EQ(removed.measures, 3.0f);
    EXPECT_EQ(race.facts().Vauhti, 3.0f);
    race.RemoveMeter(removed);
    race.AddMeter(sceneEnds);
    engine.RunFrames(2, 1.0 / 60.0);
    EXPECT_EQ(removed.measures, 3.0f);
    EXPECT_EQ(sceneEnds.measures, 2.0f);
    engine.LoadSceneNow("Empty");
    engine.RunFrames(2, 1.0 / 60.0);
    EXPECT_EQ(sceneEnds.measures, 2.0f);
    EXPECT_EQ(race.facts().Vauhti, 0.0f);
}

}  // namespace
