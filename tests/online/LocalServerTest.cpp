// scripts/start-local-server.sh, as ./run calls it: the server it starts and the game agree
// on the secret and the address, a second start leaves the running server alone, and a
// game's --data-dir gets a server for that folder's secret even while another folder's
// holds the usual port.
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
        Script("stop", "--data-dir " + dir_.Path().string());
        Script("stop", "--data-dir " + other_.Path().string());
        unsetenv("KELKKA_DATA_DIR");
        OnlineTest::TearDown();
    }
    // Runs the script with the game's arguments `gameArgs`; its output, the base URL the game
    // is to use, goes into `url`. The exit status.
    int Script(const std::string& action, const std::string& gameArgs = "",
               std::string* url = nullptr) {
        const std::string command = std::string(KELKKA_SOURCE_DIR) +
                                    "/scripts/start-local-server.sh " + action + " " +
                                    KELKKA_SCORES_BINARY + " " + gameArgs + " 2>/dev/null";
        FILE* out = popen(command.c_str(), "r");
        if (out == nullptr) return -1;
        std::string printed;
        char buffer[256];
        while (fgets(buffer, sizeof buffer, out) != nullptr) printed += buffer;
        if (url != nullptr) *url = printed.substr(0, printed.find('\n'));
        return pclose(out);
    }
    static int ServerPid(const std::filesystem::path& dir) {
        return std::stoi(ReadFile(dir / "kelkka-scores.pid"));
    }
    int ServerPid() const { return ServerPid(dir_.Path()); }

    // A game posts a time and fetches the list back through the server at its address.
    void PostAndFetch() {
        StartGame();
        SPrefs::SetInt(keys::SelectedLevel, 0);
        SPrefs::SetString(keys::Tiimi, "tundrafox");
        platform::Object& manager = game_->engine().CreateObject("GameManager");
        ASSERT_TRUE(Exchange(*manager.AddComponent<HSController>(), false));
        ASSERT_TRUE(Exchange(*manager.AddComponent<HSController>(), true));
        EXPECT_EQ(StoredTable(0)[0], (Row{"Juho", 77.25f}));
        EXPECT_FALSE(log_.Contains("There was an error"));
    }

    testsupport::TempDir other_;  // another player's folder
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
    std::string url;
    ASSERT_EQ(Script("start", "", &url), 0);
    EXPECT_EQ(url, std::getenv("KELKKA_ONLINE_SERVER_URL")) << "the usual port was free";
    const std::filesystem::path secret = dir_.Path() / "scores-secret";
    EXPECT_TRUE(std::regex_match(ReadFile(secret), std::regex("[a-z0-9]{19}\n")));
    EXPECT_EQ(std::filesystem::status(secret).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const int pid = ServerPid();

    PostAndFetch();

    ASSERT_EQ(Script("start"), 0);
    EXPECT_EQ(ServerPid(), pid) << "one already answers: none is started";
    EXPECT_EQ(kill(pid, 0), 0);
}

TEST_F(LocalServerTest, DataDirGetsAServerForItsOwnSecret) {
    // Another folder's server holds the usual port, as after an earlier ./run: the game's
    // --data-dir folder must not be sent to it, whose secret is not this folder's.
    const testsupport::TempDir& other = other_;
    setenv("KELKKA_DATA_DIR", other.Path().c_str(), 1);
    std::string otherUrl;
    ASSERT_EQ(Script("start", "", &otherUrl), 0);
    ASSERT_EQ(otherUrl, std::getenv("KELKKA_ONLINE_SERVER_URL"));
    ASSERT_TRUE(std::filesystem::exists(other.Path() / "scores-secret"));

    std::string url;
    const std::string gameArgs = "--scene MainMenu --data-dir " + dir_.Path().string();
    ASSERT_EQ(Script("start", gameArgs, &url), 0);
    EXPECT_TRUE(std::regex_match(url, std::regex("http://127\\.0\\.0\\.1:[0-9]+")));
    EXPECT_NE(url, otherUrl);
    EXPECT_NE(ReadFile(dir_.Path() / "scores-secret"), ReadFile(other.Path() / "scores-secret"));
    const int pid = ServerPid();
    EXPECT_NE(pid, ServerPid(other.Path()));

    UseServer(url);
    PostAndFetch();

    std::string again;
    ASSERT_EQ(Script("start", gameArgs, &again), 0);
    EXPECT_EQ(again, url) << "the folder's own server, found again on its port";
    EXPECT_EQ(ServerPid(), pid);
}

}  // namespace
}  // namespace online::test
