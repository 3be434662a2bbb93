// Running the server: health, metrics, access log, shutdown, limits and settings.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "ServerTest.h"
#include "online/protocol/Requests.h"
#include "online/protocol/Summailee.h"

namespace scores::testing {
namespace {

using namespace online::protocol;

const std::string LEVEL = "levelcrewtf0";
const std::string CREW = "tundrafox";

using OperationsTest = ServerTest;

// One accepted post, one with a bad signature and one with a bad name give each status a count of
// 1 and the path's duration count a total of 3.
TEST_F(OperationsTest, HealthAndMetricsReportRequestsAndRefusals) {
    StartServer();
    ScoreClient client = Client();
    const HttpAnswer health = client.Get("/healthz");
    EXPECT_EQ(health.status, 200u);
    EXPECT_EQ(health.body, "ok\n");
    ASSERT_EQ(client.Post("a", "10", LEVEL, CREW).status, 200u);
    ASSERT_EQ(client.Get(PostScoreTarget({"a", "10", LEVEL, CREW}, "wrongsecret00000000")).status,
              403u);
    // This post is correctly signed, so it is counted under bad_name and leaves bad_hash at 1.
    ASSERT_EQ(client.Post("a\tb", "10", LEVEL, CREW).status, 400u);

    const HttpAnswer metrics = client.Get("/metrics");
    EXPECT_EQ(metrics.status, 200u);
    // The line feed belongs to the searched text: without it, a count of 10 would also match a
    // line that ends in 1.
    for (const char* line : {
             "kelkka_requests_total{path=\"/fox/addscorecrewtf.php\",status=\"200\"} 1\n",
             "kelkka_requests_total{path=\"/fox/addscorecrewtf.php\",status=\"403\"} 1\n",
             "kelkka_requests_total{path=\"/fox/addscorecrewtf.php\",status=\"400\"} 1\n",
             "kelkka_requests_total{path=\"/healthz\",status=\"200\"} 1\n",
             "kelkka_refusals_total{reason=\"bad_hash\"} 1\n",
             "kelkka_refusals_total{reason=\"bad_name\"} 1\n",
             "kelkka_request_duration_seconds_count{path=\"/fox/addscorecrewtf.php\"} 3\n",
             "kelkka_request_duration_seconds_bucket{path=\"/fox/addscorecrewtf.php\",le=\"+Inf\"} "
             "3\n",
             "kelkka_open_connections 1\n",
         }) {
        EXPECT_NE(metrics.body.find(line), std::string::npos) << line;
    }
}

TEST_F(OperationsTest, AccessLogHoldsPathsButNoSecretHashOrQuery) {
    StartServer();
    ScoreClient client = Client();
    ASSERT_EQ(client.Post("Matti", "64.5", LEVEL, CREW).status, 200u);
    ASSERT_EQ(client.Fetch(LEVEL, CREW).status, 200u);
    ASSERT_EQ(client.Get(PostScoreTarget({"a", "1", LEVEL, CREW}, "wrongsecret00000000")).status,
              403u);
    // The log is read after the process has exited, when no further line can be added to it.
    server_->Signal(SIGTERM);
    ASSERT_EQ(server_->Wait(), 0);

    const std::string log = AccessLogText();
    EXPECT_NE(log.find(" GET /fox/addscorecrewtf.php 200 "), std::string::npos) << log;
    EXPECT_NE(log.find(" GET /fox/displaycrewscorestf.php 200 "), std::string::npos) << log;
    EXPECT_NE(log.find(" GET /fox/addscorecrewtf.php 403 0 "), std::string::npos) << log;
    EXPECT_NE(log.find("bad_hash"), std::string::npos) << log;
    // Rebuilds the signature the accepted post carried, over rider, time, level, crew and secret
    // with nothing between them, so the exact value can be searched for.
    const std::string hash = Summailee(std::string("Matti64.5") + LEVEL + CREW + TEST_SECRET);
    // "hash=" and "?" would betray a logged query string even if the values in it were altered.
    // The server's stderr is held to the same rule as the access log.
    for (const std::string& secretive :
         {std::string(TEST_SECRET), hash, std::string("hash="), std::string("?")}) {
        EXPECT_EQ(log.find(secretive), std::string::npos) << secretive;
        EXPECT_EQ(server_->Stderr().find(secretive), std::string::npos) << secretive;
    }
}

TEST_F(OperationsTest, SigtermClosesIdleConnectionsAndExitsCleanly) {
    StartServer();
    HttpClient idle(server_->Port());
    // A finished request leaves the connection open with nothing under way, so the shutdown has to
    // close it without waiting for the client.
    ASSERT_EQ(idle.Get("/healthz").status, 200u);
    server_->Signal(SIGTERM);
    EXPECT_TRUE(idle.ClosedByServerWithin(5));
    // Zero is a normal exit; a process killed by a signal would show 128 plus the signal's number.
    EXPECT_EQ(server_->Wait(), 0);
}

// Two budgets apply to a post: a burst of 2 for the rider at this address, and a burst of 5 for
// the address as a whole. Both refill at one a minute, too slowly to matter during the test.
TEST_F(OperationsTest, PostsAreLimitedPerRiderAndAddressUnderACeiling) {
    StartServer({"--post-rate", "1", "--post-burst", "2", "--post-ceiling", "1",
                 "--post-ceiling-burst", "5"});
    ScoreClient client = Client();
    // Unsigned junk spends nobody's budget.
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(client.Get("/fox/addscorecrewtf.php?name=a&time=10&levelname=" + LEVEL +
                             "&ajoporukka=" + CREW + "&hash=0")
                      .status,
                  403u);
    }
    EXPECT_EQ(client.Post("a", "10", LEVEL, CREW).status, 200u);
    EXPECT_EQ(client.Post("a", "11", LEVEL, CREW).status, 200u);
    EXPECT_EQ(client.Post("a", "12", LEVEL, CREW).status, 429u);  // rider a's burst is spent
    // Other riders behind the same address have their own budget, up to the address's.
    EXPECT_EQ(client.Post("b", "10", LEVEL, CREW).status, 200u);
    EXPECT_EQ(client.Post("c", "10", LEVEL, CREW).status, 200u);
    // This is the fifth accepted post, after two by a and one each by b and c. It passes only
    // because the refused third post of a took nothing from the address's five.
    EXPECT_EQ(client.Post("d", "10", LEVEL, CREW).status, 200u);
    EXPECT_EQ(client.Post("e", "10", LEVEL, CREW).status, 429u);  // the ceiling of 5
    // Fetches and lookups are not limited.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(client.Fetch(LEVEL, CREW).status, 200u);
    EXPECT_EQ(database_->CountRows("posts"), 5);
}

TEST_F(OperationsTest, CreationsAreLimitedPerAddressAndOverall) {
    StartServer({"--create-rate", "1", "--create-burst", "1"});
    ScoreClient client = Client();
    EXPECT_EQ(client.Create("one").status, 200u);
    EXPECT_EQ(client.Create("one").status, 200u);  // an existing crew costs nothing
    // The burst of 1 went on creating "one", and the repeat of it was free, so the second new crew
    // is the first to be refused.
    EXPECT_EQ(client.Create("two").status, 429u);
    EXPECT_EQ(client.LookUp("two").body, "");

    // 10 an hour overall allows one at once, whichever address asks.
    StartServer({"--creates-per-hour", "10", "--trusted-proxy", "127.0.0.1"});
    HttpClient http(server_->Port());
    // The two requests name different clients through the trusted proxy, so a budget per address
    // could not explain the second one's refusal; the overall limit does.
    EXPECT_EQ(http.Get(CreateCrewTarget("three", TEST_SECRET), "GET",
                       "X-Forwarded-For: 192.0.2.1\r\n")
                  .status,
              200u);
    EXPECT_EQ(http.Get(CreateCrewTarget("four", TEST_SECRET), "GET",
                       "X-Forwarded-For: 192.0.2.2\r\n")
                  .status,
              429u);
    // The default crew, "one" and "three": the database outlives the change of server, and neither
    // refused creation left a row.
    EXPECT_EQ(database_->CountRows("crews"), 3);
}

TEST_F(OperationsTest, TrustedProxyNamesTheClient) {
    // Behind the proxy every client has its own bucket; without a trusted proxy the header
    // is ignored and everybody shares the proxy's.
    StartServer({"--post-rate", "1", "--post-burst", "1", "--trusted-proxy", "127.0.0.1"});
    HttpClient http(server_->Port());
    // The same signed post is sent throughout, so the answers differ by the forwarded address
    // alone. A repeated post still spends budget, or the second request would not get 429.
    const std::string target = PostScoreTarget({"a", "10", LEVEL, CREW}, TEST_SECRET);
    EXPECT_EQ(http.Get(target, "GET", "X-Forwarded-For: 10.0.0.1\r\n").status, 200u);
    EXPECT_EQ(http.Get(target, "GET", "X-Forwarded-For: 10.0.0.1\r\n").status, 429u);
    EXPECT_EQ(http.Get(target, "GET", "X-Forwarded-For: 10.0.0.1, 10.0.0.2\r\n").status, 200u);
    // The rightmost entry that is not the proxy, over every header line: the entries the
    // client wrote itself come first and are passed over.
    EXPECT_EQ(http.Get(target, "GET",
                       "X-Forwarded-For: 10.0.0.9\r\nX-Forwarded-For: 10.0.0.1, 127.0.0.1\r\n")
                  .status,
              429u);
    EXPECT_EQ(http.Get(target, "GET", "X-Forwarded-For: 10.0.0.1\r\nX-Forwarded-For: 10.0.0.4\r\n")
                  .status,
              200u);

    StartServer({"--post-rate", "1", "--post-burst", "1"});
    HttpClient direct(server_->Port());
    EXPECT_EQ(direct.Get(target, "GET", "X-Forwarded-For: 10.0.0.1\r\n").status, 200u);
    EXPECT_EQ(direct.Get(target, "GET", "X-Forwarded-For: 10.0.0.3\r\n").status, 429u);
}

TEST_F(OperationsTest, OversizedRequestsAreRefused) {
    StartServer({"--max-header-bytes", "2048"});
    // Each case gets its own connection, so none depends on what the server does with a connection
    // after refusing a request on it.
    HttpClient headers(server_->Port());
    EXPECT_EQ(headers.Get("/healthz", "GET", "X-Filler: " + std::string(4096, 'x') + "\r\n").status,
              431u);
    HttpClient target(server_->Port());
    EXPECT_EQ(
        target.Get("/fox/haeajoporukkatf.php?name=" + std::string(4096, 'a') + "&hash=x").status,
        431u);
    HttpClient body(server_->Port());
    // The ten announced bytes are not sent, so the refusal has to come from the header alone,
    // without waiting for a body.
    EXPECT_EQ(body.Get("/healthz", "GET", "Content-Length: 10\r\n").status, 413u);
}

// Three ways to stall, each on its own connection: headers that do not end, bytes that arrive too
// slowly, and no request at all.
TEST_F(OperationsTest, SlowAndIdleClientsAreCutOff) {
    StartServer({"--read-timeout", "1", "--idle-timeout", "1"});
    HttpClient slow(server_->Port());
    slow.SendRaw("GET /healthz HTTP/1.1\r\nHost: x\r\n");  // and never the end of the headers
    HttpClient trickle(server_->Port());
    HttpClient idle(server_->Port());
    // A byte now and then does not keep a request alive past the read time-out.
    const auto start = std::chrono::steady_clock::now();
    // 23 characters at 150 ms each take about 3.5 seconds, well past the time-out of 1 second, and
    // no single pause is longer than it. The loop gives up after 3 seconds, when the server should
    // have hung up already.
    for (const char c : std::string("GET /healthz HTTP/1.1\r\n")) {
        trickle.SendRaw(std::string(1, c));
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(3)) break;
    }
    EXPECT_TRUE(slow.ClosedByServerWithin(5));
    EXPECT_TRUE(trickle.ClosedByServerWithin(5));
    EXPECT_TRUE(idle.ClosedByServerWithin(5));
    // One time-out for each of the three connections. They are closed by now, so the figure is
    // read over a new one.
    EXPECT_NE(ScoreClient(server_->Port()).Get("/metrics").body.find("kelkka_timeouts_total 3\n"),
              std::string::npos);
}

TEST_F(OperationsTest, ConnectionsBeyondTheCapsAreClosed) {
    // All of these come from 127.0.0.1: past the cap per client a new connection is closed.
    StartServer({"--max-connections-per-client", "2", "--threads", "1"});
    HttpClient first(server_->Port());
    HttpClient second(server_->Port());
    // An answer on both connections proves that the server has accepted and counted them before
    // the third one arrives.
    ASSERT_EQ(first.Get("/healthz").status, 200u);
    ASSERT_EQ(second.Get("/healthz").status, 200u);
    HttpClient third(server_->Port());
    EXPECT_TRUE(third.ClosedByServerWithin(5));
    // Asked over a connection that is already admitted, since a new one would itself run into the
    // cap and change the figure.
    EXPECT_NE(first.Get("/metrics").body.find("kelkka_refused_connections_total 1\n"),
              std::string::npos);
}

TEST_F(OperationsTest, WhenSlotsRunOutTheIdlestConnectionMakesRoom) {
    StartServer({"--max-connections", "3", "--threads", "1"});
    HttpClient oldest(server_->Port());
    ASSERT_EQ(oldest.Get("/healthz").status, 200u);
    // The pause gives the first connection a clearly longer idle time than the second, so which
    // one must go does not hang on a few microseconds.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    HttpClient newer(server_->Port());
    ASSERT_EQ(newer.Get("/healthz").status, 200u);
    HttpClient silent(server_->Port());  // holds a slot without a word
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // All three slots taken: the one idle longest goes, the newcomer is served.
    HttpClient newcomer(server_->Port());
    // Being answered shows that the newcomer got a slot, which with three taken needs one of the
    // others to be closed.
    EXPECT_EQ(newcomer.Get("/healthz").status, 200u);
    EXPECT_TRUE(oldest.ClosedByServerWithin(5));
    // The connection with the shorter idle time is still served, and the counter below confirms
    // that a single one was closed.
    EXPECT_EQ(newer.Get("/healthz").status, 200u);
    EXPECT_NE(newer.Get("/metrics").body.find("kelkka_idle_connections_closed_total 1\n"),
              std::string::npos);
}

TEST_F(OperationsTest, ANewConnectionGetsTheReadTimeOutForItsFirstRequest) {
    // The idle time-out of 60 seconds lies far beyond the 5 seconds waited, so a close in that
    // time can only come from the read time-out.
    StartServer({"--read-timeout", "1", "--idle-timeout", "60"});
    HttpClient silent(server_->Port());
    EXPECT_TRUE(silent.ClosedByServerWithin(5));
}

TEST_F(OperationsTest, AnAccessLogThatNobodyReadsNeverStopsTheServer) {
    // stdout a pipe that is held open and never read.
    const std::filesystem::path pipe = dir_ / "server.stdout";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // Without O_NONBLOCK, opening the read end would wait for a writer that does not exist yet.
    // Holding it open also spares the server a broken pipe when it writes.
    const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    StartServer({"--access-log", "-"});
    HttpClient http(server_->Port());
    // Returns the number of dropped log lines, or -1 when the figure is missing, so that case is
    // not mistaken for 0 dropped. The leading line feed ties the match to the start of a line.
    const auto dropped = [&] {
        const std::string metrics = http.Get("/metrics").body;
        const std::string key = "\nkelkka_access_log_dropped_total ";
        const std::size_t at = metrics.find(key);
        return at == std::string::npos ? -1LL : std::stoll(metrics.substr(at + key.size()));
    };
    // Requests go on being answered until the pipe and the log's buffer are full and lines
    // are dropped: how many that takes depends on the lines' length, so it is asked as we go.
    long long lost = 0;
    // Stops at the first round that lost a line, and after 40 rounds of 5000, or 200,000 requests,
    // at the latest.
    for (int round = 0; round < 40 && lost == 0; ++round) {
        for (int i = 0; i < 5000; ++i) ASSERT_EQ(http.Get("/healthz").status, 200u) << round << " " << i;
        lost = dropped();
        ASSERT_GE(lost, 0) << "no dropped-lines figure in the metrics";
    }
    EXPECT_GT(lost, 0);
    // A post must still be accepted while the log is stuck, not just the health check.
    EXPECT_EQ(ScoreClient(server_->Port()).Post("a", "40", LEVEL, CREW).status, 200u);
    // The server goes before the read end is closed, so it does not write into a pipe without a
    // reader.
    server_.reset();
    close(reader);
}

TEST_F(OperationsTest, AWriteLockHeldElsewhereIsNotReadyAndPassesByItself) {
    StartServer();
    ScoreClient client = Client();
    ASSERT_EQ(client.Get("/readyz").status, 200u);
    // The URL is "sqlite:" followed by the path, and SQLite's own open call needs the bare path.
    const std::string file = database_->Url().substr(std::string("sqlite:").size());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once; a plain BEGIN would put it off until the first
    // write and block nobody here.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // Reads go on; the write path answers 503 at once rather than hanging.
    EXPECT_EQ(client.Get("/healthz").status, 200u);
    // Readiness depends on being able to write, while the health check above stays at 200: the
    // process is well but cannot take posts.
    EXPECT_EQ(client.Get("/readyz").status, 503u);
    EXPECT_EQ(client.Post("a", "40", LEVEL, CREW).status, 503u);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Once the other connection lets go, the same server recovers without a restart.
    EXPECT_EQ(client.Get("/readyz").status, 200u);
    EXPECT_EQ(client.Post("a", "40", LEVEL, CREW).status, 200u);
    // The post answered 503 left no row, and the same post sent again was stored as a new one.
    EXPECT_EQ(database_->CountRows("posts"), 1);
}

// With one slot per client, five connections in a row can only succeed if each close hands the
// slot back.
TEST_F(OperationsTest, ClosedConnectionsGiveTheirClientSlotBack) {
    StartServer({"--max-connections-per-client", "1", "--threads", "1"});
    for (int i = 0; i < 5; ++i) {
        // The server frees the slot once it has seen the previous connection close.
        unsigned status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (status != 200 && std::chrono::steady_clock::now() < deadline) {
            // Every call opens its own connection and closes it on return. One that is turned away
            // gives status 0 and is tried again until the deadline.
            status = HttpGet(server_->Port(), "/healthz").status;
            if (status != 200) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_EQ(status, 200u) << "connection " << i;
    }
}

TEST_F(OperationsTest, SecretComesFromTheEnvironmentButNeverFromArguments) {
    const auto [status, output] =
        RunServerCommand(dir_, {"--db", database_->Url(), "--secret", "commandlinesecret12"});
    EXPECT_EQ(status, 2);
    // The refusal may name the flag but must not echo its value, which would put the secret into
    // terminals and logs.
    EXPECT_EQ(output.find("commandlinesecret12"), std::string::npos) << output;

    // Started directly instead of through StartServer, so that the secret, the database and the
    // post rate all reach the server through variables.
    server_ = std::make_unique<ServerProcess>(
        dir_, std::vector<std::string>{"--access-log", "off"},
        std::map<std::string, std::string>{{"KELKKA_SCORES_SECRET", "environmentsecret12"},
                                           {"KELKKA_SCORES_DB", database_->Url()},
                                           {"KELKKA_SCORES_POST_RATE", "0"}});
    ASSERT_TRUE(server_->Started());
    ScoreClient client(server_->Port(), "environmentsecret12");
    EXPECT_EQ(client.Post("a", "40", LEVEL, CREW).status, 200u);
    // The same post signed with the client's default secret is refused, so the server really took
    // the one from its environment.
    EXPECT_EQ(ScoreClient(server_->Port()).Post("a", "40", LEVEL, CREW).status, 403u);
}

TEST_F(OperationsTest, ASecondProcessCannotShareTheSqliteFile) {
    StartServer();
    // The rebuild wants the same file the running server has open. It must give up with a message
    // instead of working beside it.
    const auto [status, output] =
        RunServerCommand(dir_, {"--db", database_->Url(), "--rebuild-boards"});
    EXPECT_EQ(status, 1);
    EXPECT_NE(output.find("another kelkka-scores uses this database"), std::string::npos) << output;
    // The server that was there first keeps answering after the failed attempt.
    EXPECT_EQ(Client().Get("/healthz").status, 200u);
}

TEST_F(OperationsTest, BadSettingsStopTheServerWithAMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // The first four rows have a bad or unknown argument. The last one's database setting is
    // well-formed, and the start fails because no secret was given.
    for (const Case& c : std::vector<Case>{
             {{"--threads", "many"}, "invalid --threads"},
             {{"--db", "mysql://x"}, "invalid --db"},
             {{"--listen", "nowhere"}, "invalid --listen"},
             {{"--bogus"}, "unknown argument"},
             {{"--db", "sqlite:x.db"}, "no hash secret"},
         }) {
        const auto [status, output] = RunServerCommand(dir_, c.args);
        // Any non-zero status will do here; the message is what tells the cases apart.
        EXPECT_NE(status, 0);
        EXPECT_NE(output.find(c.message), std::string::npos) << output;
    }
}

}  // namespace
}  // namespace scores::testing
