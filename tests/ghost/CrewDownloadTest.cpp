// The crew's ghost from the score server: the downloaded run, which carries only its
// controls, is re-run by the game's own headless program for its poses and then rides; a
// download or a re-run that fails rides nothing and says so in the log.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "app/DownloadedCrewGhost.h"
#include "ghost/GhostGame.h"
#include "online/protocol/ReplayRequests.h"
#include "online/protocol/ReplayText.h"
#include "platform/core/Log.h"
#include "platform/services/http/ScriptedHttp.h"
#include "race/ghost/GhostRiders.h"
#include "replay/BuildId.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"

namespace kelkka {
namespace {

using Reply = platform::ScriptedHttp::Reply;

TEST(CrewDownloadTest, ADownloadedRunIsReRunForItsPosesAndRides) {
    const replay::Replay recorded = Fixture("course0-autoplay.krpl");
    replay::Replay uploaded = recorded;  // as the server keeps it: the controls alone
    uploaded.header.buildId = std::string(replay::BuildId());
    uploaded.header.rider = "Lumi";
    uploaded.poses = {};
    replay::Replay claimed = uploaded;
    claimed.outcome.time -= 1.0f;  // a time its controls do not ride
    const struct {
        const char* what;
        Reply reply;
        bool rides;
        const char* log;
    } cases[] = {
        {"the top row's replay", Reply::Ok(online::protocol::EncodeReplayText(replay::EncodeReplay(uploaded))), true, ""},
        {"a run that does not ride to its time",
         Reply::Ok(online::protocol::EncodeReplayText(replay::EncodeReplay(claimed))), false, "did not come out"},
        {"no network", Reply::Failure("no route to host"), false, "no route to host"},
    };
    for (const auto& c : cases) {
        GhostGame g;
        Game& game = *g.game;
        std::ofstream(g.dir.path() / "scores-secret") << "k3lkk4s3cr3tf0rt3st\n";
        setenv("KELKKA_ONLINE_SERVER_URL", "https://scores.example", 1);
        platform::LogCapture log;
        game.ghosts()->SetCrewSource(std::make_unique<DownloadedCrewGhost>(KELKKA_PROGRAM));
        game.engine().GetSystem<platform::ScriptedHttp>()->SetHandler([&](const std::string& url) {
            return url.find(online::protocol::DOWNLOAD_REPLAY_PATH) != std::string::npos
                       ? c.reply
                       : Reply::Failure("not this test's");
        });
        savedstate::SPrefs::SetInt(savedstate::keys::SelectedLevel, 0);
        game.LoadScene("Level0");
        // Frames go on while the re-run rides in its own process.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        auto settled = [&] { return !game.ghosts()->ghosts().empty() || log.Contains("crew ghost: none"); };
        while (!settled() && std::chrono::steady_clock::now() < until) {
            game.Step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        unsetenv("KELKKA_ONLINE_SERVER_URL");
        ASSERT_TRUE(settled()) << c.what;
        ASSERT_EQ(game.ghosts()->ghosts().size(), c.rides ? 1u : 0u) << c.what;
        if (!c.rides) {
            EXPECT_TRUE(log.Contains(c.log)) << c.what;
            continue;
        }
        const GhostRiders::Ghost& crew = game.ghosts()->ghosts().front();
        EXPECT_EQ(crew.who, GhostRiders::Who::Crew);
        EXPECT_EQ(crew.rider, "Lumi");
        // The re-run rode it exactly as the recording did.
        EXPECT_TRUE(crew.run.poses == recorded.poses);
    }
}

}  // namespace
}  // namespace kelkka
