// scripts/start-local-server.sh, as ./run calls it: the server it starts and the game agree
// on the secret and the address, and a second start leaves the running server alone.
#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "FakeHttpServer.h"
#include "OnlineTest.h"
#include "online/HSController.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"

namespace online::test {
namespace {

using savedstate::SPrefs;
namespace keys = savedstate::keys;

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class LocalServerTest : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        // The script makes the secret; the game must find the one it made.
        std::filesystem::remove(dir_.Path() / "scores-secret");
        setenv("KELKKA_DATA_DIR", dir_.Path().c_str(), 1);
        UseServer("http://127.0.0.1:" + std::to_string(UnusedPort()));
    }
    void TearDown() override {
        Script("stop");
        unsetenv("KELKKA_DATA_DIR");
        OnlineTest::TearDown();
    }
    int Script(const std::string& action) {
        const std::string command = std::string(KELKKA_SOURCE_DIR) +
                                    "/scripts/start-local-server.sh " + action + " " +
                                    KELKKA_SCORES_BINARY + " 2>/dev/null";
        return std::system(command.c_str());
    }
    int ServerPid() const { return std::stoi(ReadFile(dir_.Path() / "kelkka-scores.pid")); }
    bool Exchange(HSController& c, bool fetch) {
        if (fetch) {
            c.HaeAikalista();
        } else {
            c.LaitapisteetKantaan("Juho", 77.25f, "level0");
        }
        return StepUntil(
            [&] { return !c.IsRoutineRunning("GetScores") && !c.IsRoutineRunning("PostScores"); });
    }
};

TEST_F(LocalServerTest, GameTalksToTheServerItStarts) {
    ASSERT_EQ(Script("start"), 0);
    const std::filesystem::path secret = dir_.Path() / "scores-secret";
    EXPECT_TRUE(std::regex_match(ReadFile(secret), std::regex("[a-z0-9]{19}\n")));
    EXPECT_EQ(std::filesystem::status(secret).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const int pid = ServerPid();

    StartGame();
    SPrefs::SetInt(keys::SelectedLevel, 0);
    SPrefs::SetString(keys::Tiimi, "tundrafox");
    platform::Object& manager = game_->engine().CreateObject("GameManager");
    ASSERT_TRUE(Exchange(*manager.AddComponent<HSController>(), false));
    ASSERT_TRUE(Exchange(*manager.AddComponent<HSController>(), true));
    EXPECT_EQ(StoredTable(0)[0], (Row{"Juho", 77.25f}));
    EXPECT_FALSE(log_.Contains("There was an error"));

    ASSERT_EQ(Script("start"), 0);
    EXPECT_EQ(ServerPid(), pid) << "one already answers: none is started";
    EXPECT_EQ(kill(pid, 0), 0);
}

}  // namespace
}  // namespace online::test
