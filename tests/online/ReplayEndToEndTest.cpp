// End to end with the real server: a player's finished and named race uploads its replay,
// kelkka-scores re-runs it with the game itself and lists it only once verified, and another
// player's game downloads it and races against it as the crew's ghost.
#include <gtest/gtest.h>

#include <sstream>

#include "OnlineTest.h"
#include "ScoresProcess.h"
#include "app/DownloadedCrewGhost.h"
#include "app/PlayScript.h"
#include "app/PlaySession.h"
#include "online/ReplayDownload.h"
#include "online/ReplayOutbox.h"
#include "online/protocol/TimeText.h"
#include "platform/services/prefs/MemoryPrefsStore.h"
#include "race/GameManager.h"
#include "race/ghost/GhostRiders.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"

namespace online::test {
namespace {

// As a player: from a first start's main menu into the first course, the race to the
// finish (by the autoplay rider), then the name and Save.
constexpr const char* RACE = R"(until scene MainMenu 5
click Ride
click Choose
click Choose
click Ride!
until scene Level0 10
autoplay on
until finish 120
until menu 10
autoplay off
click NameField
type Tester
click Save
until menu 10
)";

class ReplayEndToEndTest : public OnlineTest {};

TEST_F(ReplayEndToEndTest, AFinishedRaceIsUploadedVerifiedAndRacedAsAGhostByAnotherPlayer) {
    testsupport::TempDir serverDir;
    WriteSecretFile(serverDir.Path());
    // Boards of verified rows only: the download below finds the row only once verified.
    setenv("KELKKA_SCORES_VERIFIED_ONLY", "1", 1);
    ScoresProcess server(serverDir.Path(), serverDir.Path() / "scores-secret",
                         {"--verifier-games", KELKKA_GAME_BINARY, "--verify-scratch",
                          serverDir.Path().string(),
                          // The wait below asks again every frame until the row is verified.
                          "--replay-read-rate", "0"});
    unsetenv("KELKKA_SCORES_VERIFIED_ONLY");
    ASSERT_FALSE(server.BaseUrl().empty()) << server.Log();
    UseServer(server.BaseUrl());

    // As `kelkka --headless --play` sets the game up.
    kelkka::GameOptions rider;
    rider.dataDir = dir_.Path();
    rider.headless = true;
    rider.windowlessEvents = true;
    rider.window.width = 1920;
    rider.window.height = 1080;
    rider.recordRaces = true;
    game_ = std::make_unique<kelkka::Game>(rider);
    std::ostringstream printed;
    kelkka::PlaySession session(*game_, kelkka::ParsePlayScript(RACE), printed);
    game_->LoadScene("MainMenu");
    ASSERT_EQ(session.Run(), 0) << session.error() << printed.str();
    const std::string posted =
        protocol::FormatTimeText(savedstate::SPrefs::GetFloat(savedstate::keys::BestTime(1, 0)));
    // The upload goes out in the frames after the post; the game is done with it once the
    // server has taken it.
    ASSERT_TRUE(StepUntil([] { return !replay_outbox::Oldest(); }));
    game_.reset();

    // Another player, with a folder and a save store of their own.
    testsupport::TempDir otherDir;
    WriteSecretFile(otherDir.Path());
    platform::SetActivePrefsStore(std::make_unique<platform::MemoryPrefsStore>());
    kelkka::GameOptions other;
    other.dataDir = otherDir.Path();
    other.ghosts = true;
    game_ = std::make_unique<kelkka::Game>(other);
    game_->LoadScene("MainMenu");  // a first start: the public crew
    game_->Step(2);
    std::shared_ptr<ReplayDownload> download;
    ASSERT_TRUE(StepUntil([&] {
        if (download && download->isDone()) {
            if (download->replay()) return true;
            download.reset();
        }
        if (!download) download = ReplayDownload::CrewBest(game_->engine(), 0);
        return false;
    })) << server.Log();
    const replay::Replay& ghost = *download->replay();
    EXPECT_EQ(protocol::FormatTimeText(ghost.outcome.time), posted);
    EXPECT_EQ(ghost.outcome.ending, "finish");
    // The verdict is logged once its write is synced, a moment after readers can see it.
    EXPECT_TRUE(StepUntil([&] {
        return server.Log().find("verified (re-run to the posted time)") != std::string::npos;
    })) << server.Log();

    // The other player rides the course: the crew's best comes in the background, is re-run
    // by the game's own program for its poses, and rides beside the race.
    game_->ghosts()->SetCrewSource(std::make_unique<kelkka::DownloadedCrewGhost>(KELKKA_GAME_BINARY));
    game_->LoadScene("Level0");
    const kelkka::GhostRiders::Ghost* crew = nullptr;
    ASSERT_TRUE(StepUntil([&] {
        for (const kelkka::GhostRiders::Ghost& g : game_->ghosts()->ghosts()) {
            if (g.who == kelkka::GhostRiders::Who::Crew) crew = &g;
        }
        return crew != nullptr;
    })) << "the crew's ghost never rode";
    EXPECT_EQ(protocol::FormatTimeText(crew->run.outcome.time), posted);
    EXPECT_FALSE(crew->run.poses.empty());
    EXPECT_EQ(crew->rider, "Tester") << "the ghost carries the board row's name";
    EXPECT_TRUE(crew->figure->shown());
    EXPECT_NE(game_->Find<kelkka::GameManager>(), nullptr);
}

}  // namespace
}  // namespace online::test
