// What only PostgreSQL has: several server processes on one database, and a database that
// restarts under a running server.
#include <gtest/gtest.h>
#include <signal.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <vector>
#include <cstdlib>
#include <thread>

#include "ServerTest.h"
#include "server/PgConnection.h"

namespace scores::testing {
namespace {

const std::string LEVEL = "levelcrewtf1";
const std::string CREW = "tundrafox";

class PostgresTest : public ServerTest {
protected:
    // A cluster of the test's own, for what would disturb the shared one of the other
    // tests, set up by `prepare`, with the server started on it; the cluster's URL.
    std::string StartServerOnOwnCluster(
        const std::string& purpose,
        const std::function<void(const std::string& url)>& prepare = {}) {
        cluster_ = "/tmp/kelkka-pg-" + purpose + "-" + std::to_string(getpid());
        EXPECT_EQ(std::system((script_ + " start " + cluster_).c_str()), 0);
        const std::string url =
            "postgresql:///postgres?host=" + cluster_ + "&port=5432&user=postgres";
        if (prepare) prepare(url);
        server_ = std::make_unique<ServerProcess>(
            dir_, std::vector<std::string>{"--db", url, "--secret-file", secretFile_.string(),
                                           "--post-rate", "0", "--threads", "1", "--access-log",
                                           "off"});
        EXPECT_TRUE(server_->Started());
        return url;
    }
    void Cluster(const std::string& action) {
        ASSERT_EQ(std::system((script_ + " " + action + " " + cluster_).c_str()), 0);
    }

    const std::string script_ = KELKKA_TEST_PG_SCRIPT;
    std::string cluster_;
};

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
    StartServerOnOwnCluster("restart");
    ASSERT_TRUE(server_->Started());
    ScoreClient client = Client();
    ASSERT_EQ(client.Post("before", "60", LEVEL, CREW).status, 200u);
    ASSERT_EQ(client.Fetch(LEVEL, CREW).body, "before\t60\n");

    Cluster("restart");
    // No request fails for a connection the restart broke: each is opened again.
    EXPECT_EQ(client.Post("after", "50", LEVEL, CREW).status, 200u);
    EXPECT_EQ(client.Fetch(LEVEL, CREW).body, "after\t50\nbefore\t60\n");
    EXPECT_EQ(client.Fetch("levelcrewtf2", CREW).status, 200u);
    EXPECT_EQ(client.LookUp("nobody").status, 200u);
    EXPECT_EQ(client.Get("/healthz").status, 200u);

    // A stalled database (every process of the cluster stopped): answers are 503 within the
    // database time-out instead of hanging, and the server recovers by itself.
    std::ifstream pidFile(cluster_ + "/data/postmaster.pid");
    pid_t postmaster = 0;
    pidFile >> postmaster;
    ASSERT_GT(postmaster, 0);
    std::vector<pid_t> stalled{postmaster};
    std::FILE* children =
        popen(("pgrep -P " + std::to_string(postmaster)).c_str(), "r");  // the backends
    for (int pid = 0; std::fscanf(children, "%d", &pid) == 1;) stalled.push_back(pid);
    pclose(children);
    for (pid_t pid : stalled) kill(pid, SIGSTOP);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(client.Post("stalled", "45", LEVEL, CREW).status, 503u);
    EXPECT_EQ(client.Get("/readyz").status, 503u);
    EXPECT_EQ(client.Get("/healthz").status, 503u);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(8));
    for (pid_t pid : stalled) kill(pid, SIGCONT);
    const auto recovered = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (client.Get("/readyz").status != 200u && std::chrono::steady_clock::now() < recovered) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(client.Post("resumed", "44", LEVEL, CREW).status, 200u);
    EXPECT_NE(client.Fetch(LEVEL, CREW).body.find("resumed\t44\n"), std::string::npos);
    // Each libpq error is one line of the log.
    const std::string log = server_->Stderr();
    for (std::size_t at = log.find("PostgreSQL"); at != std::string::npos;
         at = log.find("PostgreSQL", at + 1)) {
        EXPECT_EQ(log.rfind("kelkka-scores: ", at), log.rfind('\n', at) + 1) << log;
    }

    server_.reset();
    Cluster("stop");
}

TEST_F(PostgresTest, AnAnsweredPostOutlivesADatabaseCrash) {
    // A log writer that waits long before writing what commits leave in memory: only a
    // commit that waited for the disk keeps its post through the crash.
    const std::string url = StartServerOnOwnCluster("crash", [](const std::string& cluster) {
        PgConnection admin(cluster);
        admin.Exec("ALTER SYSTEM SET wal_writer_delay = '10s'");
        admin.Exec("SELECT pg_reload_conf()");
    });
    ASSERT_TRUE(server_->Started());
    ScoreClient client = Client();
    constexpr int POSTS = 5;
    for (int i = 0; i < POSTS; ++i) {
        ASSERT_EQ(client.Post("crash" + std::to_string(i), "61", LEVEL, CREW).status, 200u);
    }
    Cluster("crash");
    PgConnection after(url);
    PgResult kept = after.Run("kept", "SELECT count(*) FROM posts WHERE name LIKE 'crash%'", {});
    EXPECT_EQ(std::string(PQgetvalue(kept.get(), 0, 0)), std::to_string(POSTS))
        << "a post answered 200 is lost";

    server_.reset();
    Cluster("stop");
}

}  // namespace
}  // namespace scores::testing
