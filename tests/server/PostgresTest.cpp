// What only PostgreSQL has: several server processes on one database, and a database that
// restarts under a running server.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "ServerTest.h"

namespace scores::testing {
namespace {

const std::string LEVEL = "levelcrewtf1";
const std::string CREW = "tundrafox";

using PostgresTest = ServerTest;

TEST_F(PostgresTest, ProcessesSharingADatabaseSeeEachOthersPosts) {
    StartServer();
    std::filesystem::create_directories(dir_ / "other");
    ServerProcess other(dir_ / "other",
                        {"--db", database_->Url(), "--secret-file", secretFile_.string(),
                         "--post-rate", "0", "--access-log", "off", "--threads", "1"});
    ASSERT_TRUE(other.Started());
    ScoreClient first = Client();
    ScoreClient second(other.Port());

    // The second process caches the empty board, then the first takes a post for it.
    ASSERT_EQ(second.Fetch(LEVEL, CREW).body, "");
    ASSERT_EQ(second.Fetch(LEVEL, CREW).body, "");
    ASSERT_EQ(first.Post("rider", "33.5", LEVEL, CREW).status, 200u);
    EXPECT_EQ(first.Fetch(LEVEL, CREW).body, "rider\t33.5\n");
    // The notification reaches the second process moments later.
    std::string seen;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (seen.empty() && std::chrono::steady_clock::now() < deadline) {
        seen = second.Fetch(LEVEL, CREW).body;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(seen, "rider\t33.5\n");
    // A crew created through one is found through the other.
    ASSERT_EQ(second.Create("Yhteinen").status, 200u);
    EXPECT_EQ(first.LookUp("Yhteinen").body, "Yhteinen");
}

TEST_F(PostgresTest, ServerCarriesOnAfterTheDatabaseRestarts) {
    // Its own cluster: restarting the shared one would disturb the other tests.
    const std::string cluster = "/tmp/kelkka-pg-restart-" + std::to_string(getpid());
    const std::string script = KELKKA_TEST_PG_SCRIPT;
    ASSERT_EQ(std::system((script + " start " + cluster).c_str()), 0);
    const std::string url = "postgresql:///postgres?host=" + cluster + "&port=5432&user=postgres";
    server_ = std::make_unique<ServerProcess>(
        dir_,
        std::vector<std::string>{"--db", url, "--secret-file", secretFile_.string(), "--post-rate",
                                 "0", "--threads", "1", "--access-log", "off"});
    ASSERT_TRUE(server_->Started());
    ScoreClient client = Client();
    ASSERT_EQ(client.Post("before", "60", LEVEL, CREW).status, 200u);
    ASSERT_EQ(client.Fetch(LEVEL, CREW).body, "before\t60\n");

    ASSERT_EQ(std::system((script + " restart " + cluster).c_str()), 0);
    // No request fails for a connection the restart broke: each is opened again.
    EXPECT_EQ(client.Post("after", "50", LEVEL, CREW).status, 200u);
    EXPECT_EQ(client.Fetch(LEVEL, CREW).body, "after\t50\nbefore\t60\n");
    EXPECT_EQ(client.Fetch("levelcrewtf2", CREW).status, 200u);
    EXPECT_EQ(client.LookUp("nobody").status, 200u);
    EXPECT_EQ(client.Get("/healthz").status, 200u);

    server_.reset();
    EXPECT_EQ(std::system((script + " stop " + cluster).c_str()), 0);
}

}  // namespace
}  // namespace scores::testing
