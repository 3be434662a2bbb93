// The leaderboard client against the real score server, against servers that misbehave, and
// against scripted answers for the list rules.
#include <gtest/gtest.h>

#include <memory>

#include "FakeHttpServer.h"
#include "OnlineTest.h"
#include "ScoresProcess.h"
#include "online/HSController.h"
#include "online/PostOutbox.h"
#include "online/protocol/Requests.h"
#include "online/protocol/TimeText.h"
#include "platform/core/FieldDump.h"
#include "platform/services/http/CurlHttp.h"
#include "platform/services/http/ScriptedHttp.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"

namespace online::test {
namespace {

using savedstate::SPrefs;
namespace keys = savedstate::keys;

// Both prefixes have to match the controller's log text byte for byte, trailing space included,
// since the failure tests append the error text straight after it. If the controller's wording
// changed, checks of the form EXPECT_FALSE(LogHas(...)) would go on passing without testing
// anything.
constexpr const char* FETCH_ERROR = "There was an error getting the high score: ";
constexpr const char* POST_ERROR = "There was an error posting the high score: ";

// Gives each exchange a controller of its own: every Post or Fetch adds another HSController to
// the one GameManager object, and Settle then waits for them all. Results are read back from the
// save store, the log and the static kantaOK flag, not from return values. A test has to call
// StartGame before its first Post or Fetch, because the object is created in the running game's
// engine.
class LeaderboardTest : public OnlineTest {
protected:
    HSController& AddController() {
        // Created on first use because game_ exists only once the test has called StartGame, which
        // is after the fixture is built.
        if (manager_ == nullptr) manager_ = &game_->engine().CreateObject("GameManager");
        return *manager_->AddComponent<HSController>();
    }
    bool Busy(const HSController& c) const {
        // These are the names the controller's routines run under. DeliverQueued counts too: an
        // answer can set off a waiting post, and without it Settle would return while that post
        // was still out.
        return c.IsRoutineRunning("GetScores") || c.IsRoutineRunning("PostScores") ||
               c.IsRoutineRunning("DeliverQueued");
    }
    // Runs frames until every controller has heard its answer.
    bool Settle() {
        return StepUntil([&] {
            // Controllers of earlier exchanges stay on the object and are checked as well.
            // manager_ is dereferenced here, so at least one Post or Fetch must have come before
            // Settle.
            for (HSController* c : manager_->GetComponents<HSController>()) {
                if (Busy(*c)) return false;
            }
            return true;
        });
    }
    void Post(const std::string& name, float time, const std::string& levelLabel = "level") {
        AddController().LaitapisteetKantaan(name, time, levelLabel);
    }
    void Fetch() { AddController().HaeAikalista(); }
    bool LogHas(const std::string& prefix) const { return log_.Contains(prefix); }
    std::size_t LogCount(const std::string& part) const {
        std::size_t count = 0;
        // Counts log entries, not occurrences: the comparison adds 0 or 1, so an entry that holds
        // the text twice still counts once.
        for (const auto& entry : log_.Entries()) count += entry.text.find(part) != std::string::npos;
        return count;
    }
    static std::vector<protocol::PostScore> Waiting() {
        // Parsed afresh from the save store on each call, so a test sees what would survive a
        // restart and not what a controller holds in memory.
        return ReadOutbox(SPrefs::GetString(keys::PostOutbox));
    }

    // Not owned: the engine keeps the object. Null until the first AddController.
    platform::Object* manager_ = nullptr;
};

// kelkka-scores on SQLite in a folder of its own, shared by the tests of this suite; each
// test keeps to its own courses and crews.
class RealServerTest : public LeaderboardTest {
protected:
    static void SetUpTestSuite() {
        serverDir_ = new testsupport::TempDir();
        // The secret has to be on disk before the process starts, since the process is handed the
        // file's path.
        WriteSecretFile(serverDir_->Path());
        server_ = new ScoresProcess(serverDir_->Path(), serverDir_->Path() / "scores-secret");
    }
    static void TearDownTestSuite() {
        // The process goes first, so that it is no longer using its database when the folder is
        // deleted.
        delete server_;
        delete serverDir_;
    }
    void SetUp() override {
        LeaderboardTest::SetUp();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a
        // server that did not start; the server's own log is printed as the reason.
        ASSERT_FALSE(server_->BaseUrl().empty()) << server_->Log();
        UseServer(server_->BaseUrl());
        StartGame();
        SPrefs::SetString(keys::Tiimi, protocol::DEFAULT_CREW);
    }
    // Crews come into being only through the create request.
    void CreateCrew(const std::string& crew) {
        // Uses an HTTP service apart from the game's, so no engine frame drives it and the loop
        // below has to poll it by hand.
        platform::CurlHttp http;
        const auto request =
            http.Get(server_->BaseUrl() + protocol::CreateCrewTarget(crew, TEST_SECRET));
        while (!request->isDone()) http.Poll();
        ASSERT_FALSE(request->failed()) << request->error();
    }

    // Plain pointers, so that both objects end in TearDownTestSuite in the order given there and
    // not at program exit.
    static inline testsupport::TempDir* serverDir_ = nullptr;
    static inline ScoresProcess* server_ = nullptr;
};

TEST_F(RealServerTest, PostedTimesComeBackBestFirstOverRowsOneToFourOnly) {
    // Course 1 of the public crew belongs to this test: a time posted there by another test of the
    // suite would shift the four rows checked below.
    const int course = 1;
    SPrefs::SetInt(keys::SelectedLevel, course);
    StoreTable(course, OldTable());

    // In flight together, as a fetch and a post may be.
    Post("Äijä Örkki", 64.5f);
    // Posted out of order on purpose for the check below: 64.5, 70.25, 61 and 99.5 must come back
    // as 61, 64.5, 70.25 and 99.5. The fractions are exact in binary, so the rows can be compared
    // with == after their trip through text.
    Post("Bob", 70.25f);
    Post("Cid", 61.0f);
    Post("Dan", 99.5f);
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(HSController::kantaOK()) << "only a fetch raises it";
    Fetch();
    ASSERT_TRUE(Settle());

    EXPECT_TRUE(HSController::kantaOK());
    // Starts from the old table, so rows five to ten are checked as well: four answered lines must
    // leave them alone.
    std::vector<Row> expected = OldTable();
    expected[0] = {"Cid", 61.0f};
    expected[1] = {"Äijä Örkki", 64.5f};
    expected[2] = {"Bob", 70.25f};
    expected[3] = {"Dan", 99.5f};
    EXPECT_EQ(StoredTable(course), expected);
    EXPECT_FALSE(LogHas(FETCH_ERROR));
    EXPECT_FALSE(LogHas(POST_ERROR));

    // Components are listed in the order they were added, so the last one is the fetch's
    // controller and the first is that of the first post.
    const HSController& fetcher = *manager_->GetComponents<HSController>().back();
    EXPECT_EQ(fetcher.highscoreURL, server_->BaseUrl() + "/fox/displaycrewscorestf.php?");
    EXPECT_EQ(fetcher.level, "levelcrewtf1");
    EXPECT_EQ(fetcher.ajoporukka, "tundrafox");
    const HSController& poster = *manager_->GetComponents<HSController>().front();
    EXPECT_EQ(poster.addScoreURL, server_->BaseUrl() + "/fox/addscorecrewtf.php?");
    // The secret stays out of the debug dump.
    EXPECT_EQ(platform::DumpObject(*manager_).dump().find(TEST_SECRET), std::string::npos);
}

// A helper added for one exchange stays while that exchange and the waiting post its answer
// sets off are out, and goes once both are over: the waiting post is delivered, not dropped
// with a helper that left too early.
TEST_F(RealServerTest, AHelperForOneExchangeGoesOnceItsExchangesAreOver) {
    // Queued straight into the outbox, before there is any controller, so only the answer to the
    // helper's fetch can set off its delivery.
    ASSERT_TRUE(online::outbox::Add({"Iris", protocol::FormatTimeText(81.25f), protocol::LevelName(4),
                                     std::string(protocol::DEFAULT_CREW)}));
    HSController& helper = AddController();
    helper.HaeAikalista();
    // Called while the fetch is still out, so the request to leave must not take effect at once.
    helper.RemoveWhenDone();
    // Waits for the component to be gone, not for Settle: an idle controller that stayed on the
    // object would satisfy Settle but not this test.
    ASSERT_TRUE(StepUntil([&] { return manager_->GetComponents<HSController>().empty(); }));
    EXPECT_TRUE(HSController::kantaOK());
    EXPECT_TRUE(Waiting().empty()) << "the waiting post went out before its helper left";
}

TEST_F(RealServerTest, PostGoesToTheStoredCrewAndCourseWhateverLabelTheCallerGives) {
    // The name has a space and a letter outside ASCII, so it also has to survive being written
    // into the request's URL and read back by the server.
    const std::string crew = "Mökin väki";
    CreateCrew(crew);
    const int course = 2;
    SPrefs::SetInt(keys::SelectedLevel, course);
    SPrefs::SetString(keys::Tiimi, crew);
    // The label names course 99 while the store says course 2. Finding Eve on course 2 below shows
    // that the label was ignored.
    Post("Eve", 80.5f, "level99");
    ASSERT_TRUE(Settle());
    Fetch();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(StoredTable(course)[0], (Row{"Eve", 80.5f}));

    // The public crew's list for the course is empty: a successful answer with no lines
    // changes no row.
    SPrefs::SetString(keys::Tiimi, protocol::DEFAULT_CREW);
    // The fetch above has already raised the flag; without lowering it, the check below would pass
    // even if the second fetch did nothing.
    HSController::SetKantaOK(false);
    // Includes Eve's row, which belongs to the other crew: an empty list does not clear what an
    // earlier crew's answer left behind.
    const std::vector<Row> before = StoredTable(course);
    Fetch();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(HSController::kantaOK());
    EXPECT_EQ(StoredTable(course), before);
    EXPECT_FALSE(LogHas(FETCH_ERROR));
}

TEST_F(RealServerTest, AnswerIsStoredUnderTheCourseSelectedWhenItArrives) {
    SPrefs::SetInt(keys::SelectedLevel, 0);
    // The fastest time this suite posts to the public crew's course 0, so it is on row one
    // whichever tests ran before.
    Post("Fay", 55.5f);
    ASSERT_TRUE(Settle());
    // Set after the post and before the fetch, so any later change to table 0 could only come from
    // the answer.
    StoreTable(0, OldTable());

    Fetch();
    // No frame has run since Fetch, so the request asks for course 0 while the answer is bound to
    // arrive with course 1 selected.
    SPrefs::SetInt(keys::SelectedLevel, 1);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(StoredTable(1)[0], (Row{"Fay", 55.5f}));
    EXPECT_EQ(StoredTable(0), OldTable());
}

TEST_F(RealServerTest, APostToACrewNeverCreatedCreatesItAndReachesItsBoard) {
    // The create was lost on the way: "Tiimi" names a crew the server never heard of.
    SPrefs::SetInt(keys::SelectedLevel, 0);
    SPrefs::SetString(keys::Tiimi, "Haamuporukka");
    // A single call has to cover the whole chain of refused post, crew creation and second post.
    // Settle waits for all of it.
    Post("Gil", 72.5f);
    ASSERT_TRUE(Settle());
    Fetch();
    ASSERT_TRUE(Settle());
    // Read back from the crew's own board, as "Tiimi" still names it; a time sent to the public
    // board instead would not show here.
    EXPECT_EQ(StoredTable(0)[0], (Row{"Gil", 72.5f}));
    EXPECT_TRUE(LogHas("The crew \"Haamuporukka\" is not on the score server; creating it"));
    EXPECT_TRUE(Waiting().empty());
}

TEST_F(RealServerTest, ACrewThatCannotBeCreatedSendsTheTimeToThePublicBoard) {
    // A look-alike of the public crew (a Cyrillic а) is never created.
    const std::string lookAlike = "tundr\xd0\xb0" "fox";
    SPrefs::SetInt(keys::SelectedLevel, 0);
    SPrefs::SetString(keys::Tiimi, lookAlike);
    Post("Hugo", 77.75f);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(LogHas("The crew \"" + lookAlike + "\" cannot be created (HTTP status 409)"));
    // The time was posted under the look-alike name, so the public crew has to be selected before
    // its board can be fetched.
    SPrefs::SetString(keys::Tiimi, protocol::DEFAULT_CREW);
    Fetch();
    ASSERT_TRUE(Settle());
    const std::vector<Row> table = StoredTable(0);
    // Searched for in the whole table and not on row one, because another test's faster time, such
    // as Fay's 55.5, may stand above it in the shared database.
    EXPECT_NE(std::find(table.begin(), table.end(), Row{"Hugo", 77.75f}), table.end());
}

// Built on LeaderboardTest and not on the shared server, because the server has to come up on a
// known port only after the posts have failed.
TEST_F(LeaderboardTest, APostWhileTheServerIsDownWaitsAndGoesOutWhenItAnswers) {
    testsupport::TempDir dir;
    WriteSecretFile(dir.Path());
    // Kept in a variable because the server started later must listen on the very address the game
    // was given here.
    const unsigned short port = UnusedPort();
    UseServer("http://127.0.0.1:" + std::to_string(port));
    StartGame();
    SPrefs::SetString(keys::Tiimi, protocol::DEFAULT_CREW);
    SPrefs::SetInt(keys::SelectedLevel, 2);
    Post("Iris", 81.25f);
    Post("Jan", 82.5f);
    // Settled here means that both attempts have failed; the two posts then exist only in the
    // outbox.
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(LogHas(POST_ERROR));
    ASSERT_EQ(Waiting().size(), 2u);
    EXPECT_EQ(Waiting()[0].name, "Iris");  // oldest first
    EXPECT_EQ(Waiting()[0].levelName, "levelcrewtf2");

    // A later start of the game, with the server up.
    ScoresProcess server(dir.Path(), dir.Path() / "scores-secret",
                         {"--listen", "127.0.0.1:" + std::to_string(port)});
    ASSERT_FALSE(server.BaseUrl().empty()) << server.Log();
    SPrefs::SetInt(keys::SelectedLevel, 0);  // the waiting posts keep their own course
    StoreTable(2, OldTable());
    // Any answer from the server sets off the outbox, even this list for course 0, which neither
    // waiting post belongs to.
    Fetch();
    ASSERT_TRUE(Settle());
    // One went out when the server answered; the next waits its turn (a few a minute).
    ASSERT_EQ(Waiting().size(), 1u);
    EXPECT_EQ(Waiting()[0].name, "Jan");
    // Lets the game's clock pass 31 so that the next waiting post gets its turn. The limit of 60
    // leaves StepUntil room for that wait.
    ASSERT_TRUE(StepUntil([&] { return game_->engine().time().unscaledTime() > 31; }, 60));
    Fetch();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Waiting().empty());
    // Course 2 is selected only now. This last fetch shows that both times reached the course
    // stored with them, although course 0 was selected when they were sent.
    SPrefs::SetInt(keys::SelectedLevel, 2);
    Fetch();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(StoredTable(2)[0], (Row{"Iris", 81.25f}));
    EXPECT_EQ(StoredTable(2)[1], (Row{"Jan", 82.5f}));
}

// Servers that fail: every request is only logged with its prefix, nothing is stored,
// kantaOK stays as it was, and the frames go on while the request is out.
struct Failure {
    // Becomes part of the gtest test name too, so it must be unique and made of letters and digits
    // only.
    const char* name;
    // A factory and not a server, because the table is built when the tests are registered; each
    // server starts only when its own test runs.
    std::function<std::unique_ptr<FakeHttpServer>()> server;  // none: nothing listens
    const char* error;  // the error text after the prefix, or a part of it
};

// Found by gtest through the argument's namespace. Without it, a failing case would be reported as
// a dump of the struct's bytes.
void PrintTo(const Failure& failure, std::ostream* out) { *out << failure.name; }

class FailingServerTest : public LeaderboardTest, public ::testing::WithParamInterface<Failure> {};

TEST_P(FailingServerTest, IsLoggedAndChangesNothing) {
    // An empty std::function tests as false, which is how the "down" case ends up with no server
    // and an unused port. The pointer lives to the end of the test, so the server outlasts both
    // requests.
    const std::unique_ptr<FakeHttpServer> server =
        GetParam().server ? GetParam().server() : nullptr;
    UseServer(server ? server->BaseUrl() : "http://127.0.0.1:" + std::to_string(UnusedPort()));
    StartGame();
    SPrefs::SetInt(keys::SelectedLevel, 3);
    SPrefs::SetString(keys::Tiimi, protocol::DEFAULT_CREW);
    StoreTable(3, OldTable());

    Fetch();
    Post("Hal", 62.0f);
    // The front controller is the fetch's, since Fetch was called before Post. No frame has run
    // yet, so a call that blocked until its answer would already be idle here.
    EXPECT_TRUE(Busy(*manager_->GetComponents<HSController>().front()))
        << "the call returned before the answer";
    const std::uint64_t framesBefore = game_->engine().time().frameCount();
    ASSERT_TRUE(Settle());
    EXPECT_GT(game_->engine().time().frameCount(), framesBefore);

    EXPECT_TRUE(LogHas(std::string(FETCH_ERROR) + GetParam().error)) << GetParam().name;
    EXPECT_TRUE(LogHas(std::string(POST_ERROR) + GetParam().error)) << GetParam().name;
    EXPECT_EQ(StoredTable(3), OldTable());
    EXPECT_FALSE(HSController::kantaOK());
}

INSTANTIATE_TEST_SUITE_P(
    Http, FailingServerTest,
    ::testing::Values(
        Failure{"down", nullptr, "Failed to connect"},
        Failure{"status500",
                [] { return std::make_unique<FakeHttpServer>(FakeHttpServer::Reply(500, "oops")); },
                "HTTP status 500"},
        Failure{"notHttp",
                [] {
                    return std::make_unique<FakeHttpServer>(
                        FakeHttpServer::Raw(std::string("\x01\x7f garbage\r\n\r\n", 15)));
                },
                ""},
        Failure{"tenMegabytes",
                [] {
                    // The length is not announced, so the size limit has to act while the body is
                    // arriving.
                    return std::make_unique<FakeHttpServer>(
                        FakeHttpServer::Flood(10 * 1024 * 1024, false));
                },
                "the answer is larger than "}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(LeaderboardTest, SlowAnswerArrivesWhileTheFramesGoOn) {
    // Holds its answer for 3 seconds, which has to outlast the sixty frames run below; a shorter
    // delay could let the answer in before the Busy check.
    FakeHttpServer server(FakeHttpServer::Reply(200, "Gus\t58.5\n", 3.0));
    UseServer(server.BaseUrl());
    StartGame();
    SPrefs::SetInt(keys::SelectedLevel, 1);
    StoreTable(1, OldTable());
    Fetch();
    HSController& c = *manager_->GetComponent<HSController>();

    int frames = 0;
    // The condition counts its own checks and holds at the 61st, when the counter passes 60.
    ASSERT_TRUE(StepUntil([&] { return ++frames > 60; }));
    EXPECT_TRUE(Busy(c)) << "sixty frames ran while the server held its answer";
    EXPECT_EQ(StoredTable(1), OldTable());

    ASSERT_TRUE(Settle());
    std::vector<Row> expected = OldTable();
    expected[0] = {"Gus", 58.5f};
    EXPECT_EQ(StoredTable(1), expected);
    EXPECT_TRUE(HSController::kantaOK());
    EXPECT_FALSE(LogHas(FETCH_ERROR));
}

TEST_F(LeaderboardTest, LeavingTheSceneMidRequestDropsIt) {
    FakeHttpServer server(FakeHttpServer::Hang());
    UseServer(server.BaseUrl());
    StartGame();
    SPrefs::SetInt(keys::SelectedLevel, 1);
    StoreTable(1, OldTable());
    Fetch();
    const auto* http = game_->engine().GetSystem<platform::CurlHttp>();
    // Checked before any frame has run: Fetch hands the request to the service within the call.
    ASSERT_EQ(http->InFlight(), 1u);

    // Takes the controller and its waiting routine along. manager_ must not be used after this,
    // which is why the next wait goes through StepUntil and not Settle.
    game_->engine().Destroy(*manager_);
    // Well before the 20 s time-out could end it.
    EXPECT_TRUE(StepUntil([&] { return http->InFlight() == 0; }, 10));
    EXPECT_EQ(StoredTable(1), OldTable());
    EXPECT_FALSE(LogHas(FETCH_ERROR)) << "nobody is left to hear of it";
}

// The list rules on scripted answers.
class ScriptedLeaderboardTest : public LeaderboardTest {
protected:
    void SetUp() override {
        LeaderboardTest::SetUp();
        UseServer("https://scores.example");
        // The argument gives the game the scripted HTTP service, so no request leaves the process.
        // http_ can be looked up only after this, and it belongs to the engine.
        StartGame(true);
        http_ = game_->engine().GetSystem<platform::ScriptedHttp>();
        SPrefs::SetInt(keys::SelectedLevel, 6);
        StoreTable(6, OldTable());
    }
    void FetchAnswered(platform::ScriptedHttp::Reply reply) {
        // Every request gets this same reply, whatever its URL. The reply is copied into the
        // handler, which stays in place after this function returns.
        http_->SetHandler([reply](const std::string&) { return reply; });
        Fetch();
        ASSERT_TRUE(Settle());
    }
    platform::ScriptedHttp* http_ = nullptr;
};

TEST_F(ScriptedLeaderboardTest, ListsAreTakenInOrderUpToTenAndUpToTheFirstBadLine) {
    struct Case {
        const char* body;
        std::vector<std::pair<int, Row>> written;  // rank, row; every other rank stays old
    };
    std::string twelve;
    std::vector<std::pair<int, Row>> firstTen;
    for (int i = 1; i <= 12; ++i) {
        // Gives "r1" with 61 up to "r12" with 72; only ranks 1 to 10, ending with "r10" at 70, are
        // expected in the table.
        twelve += "r" + std::to_string(i) + "\t" + std::to_string(60 + i) + "\n";
        if (i <= 10) firstTen.push_back({i, {"r" + std::to_string(i), 60.0f + i}});
    }
    // A line that cannot be read ends the list: "Broken" has no time, so Cid after it is lost, and
    // "fast" on the first line leaves nothing to store. Empty lines and doubled tabs are passed
    // over, and a third field is ignored, so Bea still gets rank 2.
    const Case cases[] = {
        {twelve.c_str(), firstTen},
        {"Ann\t61.5\nBroken\nCid\t70\n", {{1, {"Ann", 61.5f}}}},
        {"Ann\t61.5\n\n\nBea\t\t62.25\textra\n", {{1, {"Ann", 61.5f}}, {2, {"Bea", 62.25f}}}},
        {"Ann\tfast\nBea\t62\n", {}},
        {"<html><body>Service moved</body></html>", {}},
    };
    for (const Case& c : cases) {
        // Table and flag are reset for each case, or rows and success left by the one before would
        // hide a failure.
        StoreTable(6, OldTable());
        HSController::SetKantaOK(false);
        FetchAnswered(platform::ScriptedHttp::Reply::Ok(c.body));
        std::vector<Row> expected = OldTable();
        // Ranks count from 1 and the table from 0, so rank 2 goes to expected[1].
        for (const auto& [rank, row] : c.written) expected[rank - 1] = row;
        EXPECT_EQ(StoredTable(6), expected) << c.body;
        EXPECT_TRUE(HSController::kantaOK()) << "an answer that arrived is a success: " << c.body;
    }
}

TEST_F(ScriptedLeaderboardTest, RowsNoBoardHoldsAreDroppedWithOneLogLine) {
    // Unlike an unreadable line, a row with an impossible time or name does not end the list and
    // takes up no rank. Seven of the nine lines are dropped, and Cid on the last line moves up to
    // rank 2.
    FetchAnswered(platform::ScriptedHttp::Reply::Ok(
        "Eve\tnan\nAnn\t61.5\nBel\x07l\t62\nNeg\t-5\nTiny\t1e-45\nInf\tinf\n"
        "Bad\xff\t63\n\xe2\x80\xae\t64\nCid\t65.5\n"));
    std::vector<Row> expected = OldTable();
    expected[0] = {"Ann", 61.5f};
    expected[1] = {"Cid", 65.5f};
    EXPECT_EQ(StoredTable(6), expected);
    EXPECT_EQ(LogCount("The high score list had 7 lines that no board holds"), 1u);

    // A name of a megabyte does not reach the save store.
    StoreTable(6, OldTable());
    FetchAnswered(platform::ScriptedHttp::Reply::Ok(std::string(1 << 20, 'x') + "\t61\n"));
    EXPECT_EQ(StoredTable(6), OldTable());
    // The first part's entry is still in the log, but it says 7 lines, so this text matches only
    // the new one.
    EXPECT_EQ(LogCount("The high score list had 1 lines that no board holds"), 1u);
}

TEST_F(ScriptedLeaderboardTest, APostRefusedForItsContentIsDroppedAndOneThatCanPassWaits) {
    struct Case {
        platform::ScriptedHttp::Reply reply;
        std::size_t waiting;
    };
    // The waiting counts split the answers in two: 400 and 403 would meet the same post again, so
    // it is dropped, while 429, 503 and a time-out may pass later, so it is kept. An accepted post
    // leaves nothing behind.
    const Case cases[] = {
        {platform::ScriptedHttp::Reply{400, "", ""}, 0},
        {platform::ScriptedHttp::Reply{403, "", ""}, 0},
        {platform::ScriptedHttp::Reply{429, "", ""}, 1},
        {platform::ScriptedHttp::Reply{503, "", ""}, 1},
        {platform::ScriptedHttp::Reply::Failure("timed out"), 1},
        {platform::ScriptedHttp::Reply::Ok(""), 0},
    };
    SPrefs::SetString(keys::Tiimi, protocol::DEFAULT_CREW);
    for (const Case& c : cases) {
        // Reset for each case; otherwise the post kept by the 429 case would still be counted in
        // the 503 case.
        SPrefs::SetString(keys::PostOutbox, "");
        http_->SetHandler([reply = c.reply](const std::string&) { return reply; });
        Post("Kai", 70.0f);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Waiting().size(), c.waiting) << c.reply.status;
    }
    // Counted over all the cases together: one entry each for 400 and 403, none for a post that
    // waits or gets through.
    EXPECT_EQ(LogCount("The score server refused the high score of \"Kai\""), 2u);
}

TEST_F(ScriptedLeaderboardTest, AFullOutboxPushesOutItsOldest) {
    for (int i = 0; i < 9; ++i) {
        // Eight posts fit. The ninth Add returns false although its post is stored: false here
        // means that an older one was pushed out, as the checks on r1 and r8 show.
        EXPECT_EQ(outbox::Add({"r" + std::to_string(i), "61", "levelcrewtf0", "tundrafox"}), i < 8);
    }
    ASSERT_EQ(Waiting().size(), OUTBOX_CAPACITY);
    EXPECT_EQ(Waiting().front().name, "r1");
    EXPECT_EQ(Waiting().back().name, "r8");
}

TEST(PostOutbox, ReadsBackWhatItWroteAndSkipsWhatNoBoardHolds) {
    std::vector<protocol::PostScore> posts;
    for (int i = 0; i < 3; ++i) {
        posts.push_back({"r" + std::to_string(i), "6" + std::to_string(i), "levelcrewtf0", "tundrafox"});
    }
    EXPECT_EQ(ReadOutbox(WriteOutbox(posts)).size(), 3u);
    // The first added line has a time of zero and the second has only empty fields. Both are
    // skipped without costing the three good posts before them.
    EXPECT_EQ(ReadOutbox(WriteOutbox(posts) + "x\t0\tlevelcrewtf0\ttundrafox\n\t\t\n").size(), 3u);
    EXPECT_TRUE(ReadOutbox("").empty());
}

TEST_F(ScriptedLeaderboardTest, AFailedFetchNeverLowersKantaOK) {
    // A success has to come first: the flag must be up for the failure after it to have something
    // to lower.
    FetchAnswered(platform::ScriptedHttp::Reply::Ok(""));
    ASSERT_TRUE(HSController::kantaOK());
    FetchAnswered(platform::ScriptedHttp::Reply::Failure("timed out"));
    EXPECT_TRUE(HSController::kantaOK());
    EXPECT_TRUE(LogHas(std::string(FETCH_ERROR) + "timed out"));
}

TEST_F(ScriptedLeaderboardTest, WithoutTheSecretNothingIsSent) {
    // The game is already running, so the controller has to look for the file when it is about to
    // send, not once at the start.
    std::filesystem::remove(dir_.Path() / "scores-secret");
    Fetch();
    Post("Ida", 70.0f);
    // There is no Settle before these checks: the missing secret is reported inside the calls
    // themselves, before a frame runs.
    EXPECT_TRUE(http_->requests().empty());
    EXPECT_TRUE(LogHas(std::string(FETCH_ERROR) + "no hash secret in "));
    EXPECT_TRUE(LogHas(std::string(POST_ERROR) + "no hash secret in "));
    EXPECT_EQ(StoredTable(6), OldTable());
}

}  // namespace
}  // namespace online::test
