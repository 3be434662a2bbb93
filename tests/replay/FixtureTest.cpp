// The recorded fixtures re-simulate exactly: any change to the physics, the sleds or the
// race logic that alters a run shows here. After a change meant to alter them, re-record
// them with `build/bin/kelkka-replay-fixtures`, which says what changed (docs/replays.md).
#include <gtest/gtest.h>

#include <fstream>

#include "app/FixtureRide.h"
#include "app/Game.h"
#include "app/RaceReplay.h"
#include "app/ScratchDataDir.h"
#include "replay/ReplayFile.h"

namespace kelkka {
namespace {

const std::filesystem::path kDir = KELKKA_FIXTURE_DIR;

std::vector<std::string> FixtureNames() {
    std::vector<std::string> names;
    for (const FixtureRide& r : ReadFixtureRides(kDir / "fixtures.json")) names.push_back(r.name);
    return names;
}

class FixtureTest : public ::testing::TestWithParam<std::string> {};

TEST_P(FixtureTest, ReSimulatesToItsExpectedSummary) {
    // Recorded by an earlier build: the build id is not checked, the outcome is.
    const replay::Replay recorded = replay::ReadReplayFile(kDir / (GetParam() + ".krpl"));
    std::ifstream in(kDir / (GetParam() + ".json"));
    ASSERT_TRUE(in) << "no expected summary";
    const nlohmann::json expected = nlohmann::json::parse(in);
    EXPECT_EQ(OutcomeJson(recorded.outcome), expected) << "the summary and the replay disagree";

    ScratchDataDir dir("fixture-test");
    GameOptions options;
    options.dataDir = dir.path();
    options.scriptedHttp = true;
    Game game(options);
    const ReplayRun run = RunReplay(game, recorded);
    std::string changes;
    for (const std::string& c : OutcomeChanges(expected, OutcomeJson(OutcomeOf(run.result)))) {
        changes += "\n  " + c;
    }
    EXPECT_TRUE(run.matches) << run.divergence << changes
                             << "\nIf the change was meant, re-record: build/bin/kelkka-replay-fixtures";
}

INSTANTIATE_TEST_SUITE_P(Recorded, FixtureTest, ::testing::ValuesIn(FixtureNames()),
                         [](const auto& param) {
                             std::string name = param.param;
                             for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

}  // namespace
}  // namespace kelkka
