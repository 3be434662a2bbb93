// The replay requests over real HTTP: an upload is re-run by the game and its row marked,
// a board row's replay comes back, every refusal, boards of verified rows only, a restart
// that finds replays unchecked, and a database from before replays.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>
#include <vector>

#include "RecordedRun.h"
#include "ServerTest.h"
#include "online/protocol/ReplayRequests.h"
#include "online/protocol/Summailee.h"

namespace scores::testing {
namespace {

using namespace online::protocol;

// Course 1, the one RecordedFinish rides; an upload whose replay names another course is refused
// with 400.
const std::string LEVEL = "levelcrewtf1";
const std::string CREW = "tundrafox";

// Fixture for a server that re-runs replays with a chosen game. Verdicts arrive after the upload
// has been answered, so tests first post and upload, then poll the board until the verdicts show.
class ReplayTest : public ServerTest {
protected:
    void StartWithGame(const std::filesystem::path& game, std::vector<std::string> extra = {}) {
        extra.insert(extra.end(), {"--verifier-games", game.string(), "--verify-wall", "20"});
        StartServer(extra);
    }
    // Posts the run's time under `name` and uploads its replay; both must be taken.
    void PostWithReplay(ScoreClient& client, const std::string& name, const replay::Replay& run) {
        // The row comes from the post and the replay only attaches to it, so the same name and
        // time text go into both requests.
        ASSERT_EQ(client.Post(name, TimeTextOf(run), LEVEL, CREW).status, 200u);
        ASSERT_EQ(client.Upload(name, TimeTextOf(run), LEVEL, CREW, TextOf(run)).status, 200u);
    }
    // The board with replays once it reads `expected`, or as it reads after a bound.
    std::string BoardOnceItReads(ScoreClient& client, const std::string& expected) {
        // The bound keeps a verdict that never comes from hanging the test; the last body read is
        // returned, so the caller's comparison shows how the board differed.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        std::string body;
        do {
            body = client.ReplayBoard(LEVEL, CREW).body;
            if (body == expected) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        } while (std::chrono::steady_clock::now() < end);
        return body;
    }
};

TEST_F(ReplayTest, AnUploadIsReRunVerifiedAndDownloadedWhileTheScoreRequestsStayAsTheyWere) {
    StartWithGame(GameBinary());
    ScoreClient client = Client();
    const replay::Replay& run = RecordedFinish();
    const std::string time = TimeTextOf(run);
    // Slower than the recorded run, so Matti takes rank 1 and this row, which has no replay, rank
    // 2.
    ASSERT_EQ(client.Post("Slow", "200", LEVEL, CREW).status, 200u);
    PostWithReplay(client, "Matti", run);
    const std::string settled = "Matti\t" + time + "\tverified\nSlow\t200\tnone\n";
    EXPECT_EQ(BoardOnceItReads(client, settled), settled);
    EXPECT_EQ(client.Fetch(LEVEL, CREW).body, "Matti\t" + time + "\nSlow\t200\n");
    const HttpAnswer download = client.Download(1, LEVEL, CREW);
    EXPECT_EQ(download.status, 200u);
    EXPECT_EQ(download.body, TextOf(run));
    EXPECT_EQ(client.Download(2, LEVEL, CREW).status, 404u) << "a row without a replay";
    EXPECT_EQ(client.Download(3, LEVEL, CREW).status, 404u) << "no such row";
    // The same replay again is taken and changes nothing.
    EXPECT_EQ(client.Upload("Matti", time, LEVEL, CREW, TextOf(run)).status, 200u);
    EXPECT_EQ(database_->CountRows("replays"), 1);
}

TEST_F(ReplayTest, ATamperedReplayIsFalseAndOneOfAnotherBuildUnverifiable) {
    StartWithGame(GameBinary());
    ScoreClient client = Client();
    replay::Replay tampered = RecordedFinish();
    // The time is changed inside the replay, and TimeTextOf posts that same changed time, so the
    // upload agrees with itself and is taken; only re-running the controls shows the difference.
    tampered.outcome.time -= 2;
    replay::Replay otherBuild = RecordedFinish();
    // Controls and time stay genuine; only the build differs from the running game's, which makes
    // the replay unverifiable rather than false.
    otherBuild.header.buildId = "0000000000ab";
    PostWithReplay(client, "Fast", tampered);
    PostWithReplay(client, "Other", otherBuild);
    const std::string settled = "Fast\t" + TimeTextOf(tampered) + "\tfalse\nOther\t" +
                                TimeTextOf(otherBuild) + "\tunverifiable\n";
    EXPECT_EQ(BoardOnceItReads(client, settled), settled);
    const std::string metrics = client.Get("/metrics").body;
    for (const char* line : {"kelkka_replay_verdicts_total{verdict=\"false\"} 1\n",
                             "kelkka_replay_verdicts_total{verdict=\"unverifiable\"} 1\n",
                             "kelkka_replay_verdicts_total{verdict=\"verified\"} 0\n",
                             "kelkka_replays_waiting 0\n"}) {
        EXPECT_NE(metrics.find(line), std::string::npos) << line;
    }
}

TEST_F(ReplayTest, EveryBadRequestIsRefusedAndNothingIsKept) {
    // The replay travels in the target of a GET, so the larger header limit makes room for the
    // oversized one below, which is to be answered with 413.
    StartServer({"--max-header-bytes", "65536"});
    ScoreClient client = Client();
    ASSERT_EQ(client.Create("Susijengi").status, 200u);
    const replay::Replay& run = RecordedFinish();
    const std::string time = TimeTextOf(run);
    const std::string text = TextOf(run);
    replay::Replay otherCourse = run;
    otherCourse.header.level = 2;
    replay::Replay crashed = run;
    crashed.outcome.ending = "crash";
    replay::Replay huge = run;
    huge.steps.assign(3000, {});
    for (std::size_t i = 0; i < huge.steps.size(); ++i) {
        huge.steps[i] = {1, {}};
        // Neighbouring steps never hold equal controls: the value climbs 0, 1/7 and so on to 6/7,
        // then drops to 0 again at step 7. The replay therefore has no run of equal steps that
        // could be stored more briefly.
        huge.steps[i].controls.horizontal = static_cast<float>(i % 7) / 7.0f;
    }
    // Built by hand up to the hash, because the signed requests of ScoreClient carry a signature
    // made with its secret, and the first cases need a wrong one and an empty one.
    const std::string upload = "/fox/addreplaytf.php?name=Matti&time=" + time + "&levelname=" +
                               LEVEL + "&ajoporukka=" + CREW + "&replay=" + text + "&hash=";
    struct Case {
        HttpAnswer answer;
        unsigned status;
        const char* what;
    };
    // All the requests are sent while this list is being built, top to bottom; the loop then only
    // compares stored answers.
    for (const Case& c : {
             Case{client.Get(upload + Summailee("Matti" + time + LEVEL + CREW + text + "wrong")),
                  403, "a wrong signature"},
             Case{client.Get(upload), 403, "an empty hash"},
             Case{client.Upload("Matti", time, LEVEL, CREW, text.substr(0, text.size() - 4)), 400,
                  "a cut replay"},
             Case{client.Upload("Matti", time, LEVEL, CREW, text + "="), 400, "padding"},
             Case{client.Upload("Matti", time, LEVEL, CREW, "S1JQTA"), 400, "no replay"},
             Case{client.Upload("Matti", time, LEVEL, CREW, TextOf(otherCourse)), 400,
                  "a replay of another course"},
             Case{client.Upload("Matti", "99", LEVEL, CREW, text), 400, "another time"},
             Case{client.Upload("Matti", time, LEVEL, CREW, TextOf(crashed)), 400, "no finish"},
             Case{client.Upload("Matti", time, LEVEL, CREW, TextOf(huge)), 413, "too large"},
             Case{client.Upload("", time, LEVEL, CREW, text), 400, "no name"},
             Case{client.Upload("Matti", time, LEVEL, "Nobody", text), 404, "a crew nobody made"},
             Case{client.Get("/fox/haereplaytf.php?rank=0&levelName=" + LEVEL + "&ajoporukka=" +
                             CREW + "&hash=" + Summailee("0" + LEVEL + CREW + TEST_SECRET)),
                  400, "rank 0"},
             Case{client.Download(1, "levelcrewtf9", CREW), 400, "no such course"},
             Case{client.Download(1, LEVEL, "Nobody"), 404, "an empty board"},
             Case{client.Get("/fox/displaycrewreplaystf.php?levelName=" + LEVEL + "&ajoporukka=" +
                             CREW + "&hash=" + Summailee("x")),
                  403, "a board with a wrong signature"},
         }) {
        EXPECT_EQ(c.answer.status, c.status) << c.what;
    }
    EXPECT_EQ(database_->CountRows("replays"), 0);
}

TEST_F(ReplayTest, UploadsAndReadsHaveTheirOwnBudgets) {
    // StartServer passes 0 for both rates, which turns the limits off; these later options turn
    // them on.
    StartServer({"--replay-rate", "1", "--replay-burst", "2", "--replay-read-rate", "1",
                 "--replay-read-burst", "3"});
    ScoreClient client = Client();
    const replay::Replay& run = RecordedFinish();
    std::vector<unsigned> uploads, reads;
    for (int i = 0; i < 3; ++i) {
        // The burst of 2 covers the first two uploads and the third gets 429, even though it
        // repeats a replay the server has already taken.
        uploads.push_back(client.Upload("Matti", TimeTextOf(run), LEVEL, CREW, TextOf(run)).status);
    }
    // Another rider of the same address has a budget of its own.
    uploads.push_back(client.Upload("Liisa", TimeTextOf(run), LEVEL, CREW, TextOf(run)).status);
    for (int i = 0; i < 4; ++i) reads.push_back(client.ReplayBoard(LEVEL, CREW).status);
    EXPECT_EQ(uploads, (std::vector<unsigned>{200, 200, 429, 200}));
    EXPECT_EQ(reads, (std::vector<unsigned>{200, 200, 200, 429}));
    // Downloads draw on the same budget as boards, so this one meets the empty bucket and gets
    // 429.
    EXPECT_EQ(client.Download(1, LEVEL, CREW).status, 429u);
}

TEST_F(ReplayTest, ABoardOfVerifiedRowsListsOnlyThemInEveryRequest) {
    StartWithGame(GameBinary(), {"--verified-only"});
    ScoreClient client = Client();
    const replay::Replay& run = RecordedFinish();
    replay::Replay tampered = run;
    tampered.outcome.time -= 2;
    // Both this time and Cheat's are faster than Matti's, so without the filter those rows would
    // stand above his.
    ASSERT_EQ(client.Post("NoReplay", "60", LEVEL, CREW).status, 200u);
    PostWithReplay(client, "Cheat", tampered);
    // A replay whose time was never posted proves no row.
    ASSERT_EQ(client.Upload("Unposted", TimeTextOf(run), LEVEL, CREW, TextOf(run)).status, 200u);
    PostWithReplay(client, "Matti", run);
    const std::string time = TimeTextOf(run);
    EXPECT_EQ(BoardOnceItReads(client, "Matti\t" + time + "\tverified\n"),
              "Matti\t" + time + "\tverified\n");
    EXPECT_EQ(client.Fetch(LEVEL, CREW).body, "Matti\t" + time + "\n");
    // Ranks count the listed rows only: Matti is rank 1 although two faster times were posted, and
    // rank 2 does not exist.
    EXPECT_EQ(client.Download(1, LEVEL, CREW).body, TextOf(run));
    EXPECT_EQ(client.Download(2, LEVEL, CREW).status, 404u);
}

TEST_F(ReplayTest, ReplaysLeftUncheckedByAStopAreCheckedAfterTheNextStart) {
    // A worker that never ends holds the replay unchecked until the server is killed.
    StartWithGame(StandInGame(dir_, "stuck", "exec sleep 60"));
    ScoreClient before = Client();
    PostWithReplay(before, "Matti", RecordedFinish());
    // Leaves time for the replay to reach the stuck worker, so that the kill comes during a check.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(before.ReplayBoard(LEVEL, CREW).body,
              "Matti\t" + TimeTextOf(RecordedFinish()) + "\tunchecked\n");
    // SIGKILL leaves the server no chance to settle the replay, so the next start has only what
    // the database already held.
    server_->Signal(SIGKILL);
    server_->Wait();
    StartWithGame(GameBinary());
    ScoreClient after = Client();
    const std::string settled = "Matti\t" + TimeTextOf(RecordedFinish()) + "\tverified\n";
    EXPECT_EQ(BoardOnceItReads(after, settled), settled);
}

TEST_F(ReplayTest, ADatabaseFromBeforeReplaysIsMigratedWithItsBoards) {
    StartServer();
    ASSERT_EQ(Client().Post("Old", "70", LEVEL, CREW).status, 200u);
    // Stops the server, so that it does not hold the database while the schema is changed.
    server_.reset();
    // Back to the schema before replays: what a server of that time left behind.
    std::vector<const char*> back = {"DROP TABLE replays", "DROP INDEX posts_row"};
    // The schema version is kept in a table row on Postgres and in user_version on SQLite. It has
    // to go back along with the tables, or the next start would take the database as current and
    // not migrate it.
    if (TestDatabase::UsesPostgres()) {
        back.push_back("DELETE FROM kelkka_schema WHERE version = 3");
    } else {
        // That server also kept an index of signatures, which later servers drop.
        back.push_back("CREATE INDEX posts_hash ON posts(hash) WHERE hash IS NOT NULL");
        back.push_back("PRAGMA user_version = 2");
    }
    for (const char* sql : back) {
        ASSERT_TRUE(database_->Succeeds(sql)) << sql;
    }
    StartWithGame(GameBinary());
    ScoreClient client = Client();
    PostWithReplay(client, "Matti", RecordedFinish());
    // Old's 70 is faster than the recorded run, so the row from before the migration stays on top,
    // and with no replay it reads "none".
    const std::string settled = "Old\t70\tnone\nMatti\t" + TimeTextOf(RecordedFinish()) + "\tverified\n";
    EXPECT_EQ(BoardOnceItReads(client, settled), settled);
}

}  // namespace
}  // namespace scores::testing
