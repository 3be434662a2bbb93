// The four requests over real HTTP as the game speaks them, and every refusal.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "ServerTest.h"
#include "online/protocol/Requests.h"
#include "online/protocol/Summailee.h"
#include "online/protocol/TimeText.h"
#include "online/protocol/UrlEscape.h"

namespace scores::testing {
namespace {

using namespace online::protocol;

const std::string LEVEL = "levelcrewtf2";
const std::string CREW = "tundrafox";

// Each test gets a running server with default settings. The row counts below rely on a start with
// empty boards and a single crew.
class ConformanceTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        StartServer();
    }
};

TEST_F(ConformanceTest, NameWithSpacesAndNonAsciiLettersRoundTrips) {
    ScoreClient client = Client();
    // The hex escapes are the UTF-8 bytes of Ä and Ö, and of ä in the rider's name. The request
    // below spells the same bytes as %c3%84%c3%96 and %c3%a4.
    const std::string crew = "Kova Porukka \xc3\x84\xc3\x96";
    const std::string rider = "Matti M\xc3\xa4kel\xc3\xa4";
    EXPECT_EQ(client.Create(crew).status, 200u);
    EXPECT_EQ(client.LookUp(crew).body, crew);
    // The game's request: "+" for spaces, lower-case escapes, hash over the raw text.
    const std::string target =
        "/fox/addscorecrewtf.php?name=Matti+M%c3%a4kel%c3%a4&time=64.5"
        "&levelname=" + LEVEL + "&ajoporukka=Kova+Porukka+%c3%84%c3%96"
        "&hash=" +
        Summailee(rider + "64.5" + LEVEL + crew + TEST_SECRET);
    EXPECT_EQ(client.Get(target).status, 200u);
    const HttpAnswer board = client.Fetch(LEVEL, crew);
    EXPECT_EQ(board.status, 200u);
    EXPECT_EQ(board.body, rider + "\t64.5\n");
}

// The hash covers the decoded name, so %C3%A4 and %c3%a4 need the same signature. The hash itself
// has no such freedom: in upper case it is refused further down.
TEST_F(ConformanceTest, EscapesOfEitherCaseAreAccepted) {
    ScoreClient client = Client();
    const std::string rider = "\xc3\xa4";
    const std::string target = "/fox/addscorecrewtf.php?name=%C3%A4&time=12.25&levelname=" + LEVEL +
                               "&ajoporukka=" + CREW +
                               "&hash=" + Summailee(rider + "12.25" + LEVEL + CREW + TEST_SECRET);
    EXPECT_EQ(client.Get(target).status, 200u);
    EXPECT_EQ(client.Fetch(LEVEL, CREW).body, rider + "\t12.25\n");
}

TEST_F(ConformanceTest, DefaultCrewExistsAndCrewNamesAreCaseSensitive) {
    ScoreClient client = Client();
    EXPECT_EQ(client.LookUp("tundrafox").body, "tundrafox");
    EXPECT_EQ(client.Create("Abc").status, 200u);
    EXPECT_EQ(client.Create("Abc").status, 200u);  // creating twice is harmless
    const HttpAnswer found = client.LookUp("Abc");
    EXPECT_EQ(found.status, 200u);
    EXPECT_EQ(found.body, "Abc");
    // An unknown crew is still answered 200; the empty body is what tells it from a crew that
    // exists.
    const HttpAnswer other = client.LookUp("abc");
    EXPECT_EQ(other.status, 200u);
    EXPECT_EQ(other.body, "");

    EXPECT_EQ(client.Post("rider", "50", LEVEL, "Abc").status, 200u);
    EXPECT_EQ(client.Post("rider", "40", LEVEL, "abc").status, 404u);  // no such crew
    EXPECT_EQ(client.Fetch(LEVEL, "Abc").body, "rider\t50\n");
    // Fetching the board of a crew that does not exist gives an empty 200, unlike the post just
    // above, which gets 404.
    EXPECT_EQ(client.Fetch(LEVEL, "abc").body, "");
    EXPECT_EQ(database_->CountRows("posts"), 1);
}

// Riders r1 to r12 get the times 101.5 to 112.5, so a rider's number is also the expected place,
// and r11 and r12 fall off the ten-line answer.
TEST_F(ConformanceTest, TwelvePostsAnswerTenLinesFastestFirst) {
    ScoreClient client = Client();
    std::vector<int> order(12);
    for (int i = 0; i < 12; ++i) order[i] = i + 1;
    // Posting in shuffled order keeps the order of arrival from passing for the order of times.
    // The fixed seed makes a failure repeatable with the same standard library.
    std::shuffle(order.begin(), order.end(), std::mt19937(8));
    for (int i : order) {
        ASSERT_EQ(client.Post("r" + std::to_string(i), std::to_string(100 + i) + ".5", LEVEL, CREW)
                      .status,
                  200u);
    }
    std::string expected;
    for (int i = 1; i <= 10; ++i)
        expected += "r" + std::to_string(i) + "\t" + std::to_string(100 + i) + ".5\n";
    EXPECT_EQ(client.Fetch(LEVEL, CREW).body, expected);
}

TEST_F(ConformanceTest, TiesGoToTheEarlierPost) {
    ScoreClient client = Client();
    for (const char* rider : {"first", "second", "third"}) {
        ASSERT_EQ(client.Post(rider, "77.7", LEVEL, CREW).status, 200u);
    }
    // Equalling one's own time keeps the older post and so the place.
    ASSERT_EQ(client.Post("first", "77.7", LEVEL, CREW).status, 200u);
    ASSERT_EQ(client.Post("fourth", "77.7", LEVEL, CREW).status, 200u);
    EXPECT_EQ(client.Fetch(LEVEL, CREW).body,
              "first\t77.7\nsecond\t77.7\nthird\t77.7\nfourth\t77.7\n");
}

TEST_F(ConformanceTest, ARidersBestTimeStaysAndAWorseOneDoesNotReplaceIt) {
    ScoreClient client = Client();
    ASSERT_EQ(client.Post("Ville", "60.25", LEVEL, CREW).status, 200u);
    ASSERT_EQ(client.Post("Other", "58", LEVEL, CREW).status, 200u);
    // The fetch between the posts fills the cache; every post must drop it.
    EXPECT_EQ(client.Fetch(LEVEL, CREW).body, "Other\t58\nVille\t60.25\n");
    // A slower time is answered 200 like any other post, though the board goes on showing 60.25.
    ASSERT_EQ(client.Post("Ville", "70", LEVEL, CREW).status, 200u);
    EXPECT_EQ(client.Fetch(LEVEL, CREW).body, "Other\t58\nVille\t60.25\n");
    // 55.5 beats both Ville's own 60.25 and the leader's 58, so the line changes its time and its
    // place at once.
    ASSERT_EQ(client.Post("Ville", "55.5", LEVEL, CREW).status, 200u);
    EXPECT_EQ(client.Fetch(LEVEL, CREW).body, "Ville\t55.5\nOther\t58\n");
    // Every accepted post is in the log, the worse one included.
    EXPECT_EQ(database_->CountRows("posts"), 4);
}

// One pair of posts differs in the level alone and another in the crew alone, so a board keyed by
// just one of the two would show a foreign line.
TEST_F(ConformanceTest, BoardsAreSeparatePerLevelAndCrew) {
    ScoreClient client = Client();
    ASSERT_EQ(client.Create("Toinen").status, 200u);
    ASSERT_EQ(client.Post("a", "10", "levelcrewtf0", CREW).status, 200u);
    ASSERT_EQ(client.Post("b", "20", "levelcrewtf1", CREW).status, 200u);
    ASSERT_EQ(client.Post("c", "30", "levelcrewtf0", "Toinen").status, 200u);
    EXPECT_EQ(client.Fetch("levelcrewtf0", CREW).body, "a\t10\n");
    EXPECT_EQ(client.Fetch("levelcrewtf1", CREW).body, "b\t20\n");
    EXPECT_EQ(client.Fetch("levelcrewtf0", "Toinen").body, "c\t30\n");
    // A course without posts answers an empty 200, not an error.
    EXPECT_EQ(client.Fetch("levelcrewtf2", CREW).body, "");
}

TEST_F(ConformanceTest, TimesAnswerInTheFloatTextForm) {
    ScoreClient client = Client();
    // A time the game formats from a float arrives and leaves in the same text.
    const std::string third = FormatTimeText(100.0f / 3.0f);
    // A float of 100/3 is written with seven significant digits. Asserting the text first
    // separates a change in the formatter from a fault in the server.
    ASSERT_EQ(third, "33.33333");
    ASSERT_EQ(client.Post("a", third, LEVEL, CREW).status, 200u);
    ASSERT_EQ(client.Post("b", "1.000001", LEVEL, CREW).status, 200u);
    // This lies just under the limit of a day: 86400 itself is among the refused requests below.
    ASSERT_EQ(client.Post("c", "86399.99", LEVEL, CREW).status, 200u);
    EXPECT_EQ(client.Fetch(LEVEL, CREW).body, "b\t1.000001\na\t33.33333\nc\t86399.99\n");
}

// Pasted into a quoted SQL condition, the crew's name would make it true for every row, and the
// rider's name would end the statement and start another. The exact answers and row counts show
// that both are handled as plain values.
TEST_F(ConformanceTest, SqlLookingTextIsStoredVerbatimAndHarmless) {
    ScoreClient client = Client();
    const std::string crew = "x' OR '1'='1";
    const std::string rider = "Robert'); DROP TABLE posts;--";
    ASSERT_EQ(client.Create(crew).status, 200u);
    EXPECT_EQ(client.LookUp(crew).body, crew);
    EXPECT_EQ(client.LookUp("' OR 1=1 --").body, "");
    ASSERT_EQ(client.Post(rider, "42", LEVEL, crew).status, 200u);
    ASSERT_EQ(client.Post("plain", "41", LEVEL, CREW).status, 200u);
    EXPECT_EQ(client.Fetch(LEVEL, crew).body, rider + "\t42\n");
    EXPECT_EQ(client.Fetch(LEVEL, CREW).body, "plain\t41\n");
    EXPECT_EQ(database_->CountRows("posts"), 2);
    EXPECT_EQ(database_->CountRows("crews"), 2);
}

// The limit counts characters, not bytes: 64 bytes pass here, while 33 plain letters, only 33
// bytes, are refused in the table below.
TEST_F(ConformanceTest, NamesOfThirtyTwoCharactersAreAccepted) {
    ScoreClient client = Client();
    std::string longest;
    for (int i = 0; i < 32; ++i) longest += "\xc3\xa4";  // 64 bytes, 32 characters
    ASSERT_EQ(client.Post(longest, "30", LEVEL, CREW).status, 200u);
    ASSERT_EQ(client.Create(longest).status, 200u);
    EXPECT_EQ(client.Fetch(LEVEL, CREW).body, longest + "\t30\n");
}

// One row of the refusal table: a label for the failure message, the full path with its query, and
// the status that must come back.
struct Refused {
    const char* what;
    std::string target;
    unsigned status;
};

// With the default secret the request is correctly signed, so a refusal must come from its
// contents. Passing another secret gives a well-formed request whose hash alone is wrong.
std::string PostTarget(const std::string& name, const std::string& time, const std::string& level,
                       const std::string& crew, const std::string& secret = TEST_SECRET) {
    return PostScoreTarget({name, time, level, crew}, secret);
}

std::vector<Refused> RefusedRequests() {
    // One character past the limit of 32.
    const std::string tooLong(33, 'a');
    // Signs exactly the values in the query below, so in the rows that add a key, or change the
    // case of the hash, that change is the one thing wrong.
    const std::string goodHash = Summailee("n10" + LEVEL + CREW + TEST_SECRET);
    const std::string query = "name=n&time=10&levelname=" + LEVEL + "&ajoporukka=" + CREW;
    std::string upperHash = goodHash;
    // The parameter is unsigned char because std::toupper is undefined for negative values, which
    // a plain char can hold.
    std::transform(upperHash.begin(), upperHash.end(), upperHash.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // A wrong signature gives 403, malformed or unacceptable input 400, and an unknown crew or
    // path 404. The C1 literal is split before "b" because b is a hex digit and would otherwise be
    // read into the \x85 escape. "\xc0\xaf" is a two-byte spelling of "/", which UTF-8 forbids,
    // and "\xed\xa0\x80" would decode to the surrogate U+D800.
    return {
        {"bad hash", PostTarget("n", "10", LEVEL, CREW, "wrongsecret00000000"), 403},
        {"hash in upper case", "/fox/addscorecrewtf.php?" + query + "&hash=" + upperHash, 403},
        {"missing time",
         "/fox/addscorecrewtf.php?name=n&levelname=" + LEVEL + "&ajoporukka=" + CREW +
             "&hash=" + goodHash,
         400},
        {"missing hash", "/fox/addscorecrewtf.php?" + query, 400},
        {"repeated key", "/fox/addscorecrewtf.php?" + query + "&name=m&hash=" + goodHash, 400},
        {"unknown key", "/fox/addscorecrewtf.php?" + query + "&extra=1&hash=" + goodHash, 400},
        {"broken escape",
         "/fox/addscorecrewtf.php?name=n%zz&time=10&levelname=" + LEVEL + "&ajoporukka=" + CREW +
             "&hash=" + goodHash,
         400},
        {"tab in name", PostTarget("a\tb", "10", LEVEL, CREW), 400},
        {"line feed in name", PostTarget("a\nb", "10", LEVEL, CREW), 400},
        {"carriage return in name", PostTarget("a\rb", "10", LEVEL, CREW), 400},
        {"C1 control in name",
         PostTarget("a\xc2\x85"
                    "b",
                    "10", LEVEL, CREW),
         400},
        {"empty name", PostTarget("", "10", LEVEL, CREW), 400},
        {"33-character name", PostTarget(tooLong, "10", LEVEL, CREW), 400},
        {"invalid UTF-8", PostTarget("a\xff", "10", LEVEL, CREW), 400},
        {"overlong UTF-8", PostTarget("\xc0\xaf", "10", LEVEL, CREW), 400},
        {"truncated UTF-8", PostTarget("a\xc3", "10", LEVEL, CREW), 400},
        {"UTF-8 surrogate", PostTarget("\xed\xa0\x80", "10", LEVEL, CREW), 400},
        {"NaN time", PostTarget("n", "NaN", LEVEL, CREW), 400},
        {"infinite time", PostTarget("n", "Infinity", LEVEL, CREW), 400},
        {"negative time", PostTarget("n", "-5", LEVEL, CREW), 400},
        {"zero time", PostTarget("n", "0", LEVEL, CREW), 400},
        {"a day or more", PostTarget("n", "86400", LEVEL, CREW), 400},
        {"time with text", PostTarget("n", "10s", LEVEL, CREW), 400},
        {"level without number", PostTarget("n", "10", "levelcrewtf", CREW), 400},
        {"level with leading zero", PostTarget("n", "10", "levelcrewtf01", CREW), 400},
        {"other level name", PostTarget("n", "10", "level1", CREW), 400},
        {"crew with line feed", PostTarget("n", "10", LEVEL, "a\nb"), 400},
        {"crew that does not exist", PostTarget("n", "10", LEVEL, "nobody"), 404},
        {"create with bad hash", CreateCrewTarget("newcrew", "wrongsecret00000000"), 403},
        {"create of empty name", CreateCrewTarget("", TEST_SECRET), 400},
        {"create with tab", CreateCrewTarget("new\tcrew", TEST_SECRET), 400},
        {"create of 33 characters", CreateCrewTarget(tooLong, TEST_SECRET), 400},
        {"create without hash", "/fox/lisaaajoporukkatf.php?name=newcrew", 400},
        {"fetch with bad hash", FetchScoresTarget({LEVEL, CREW}, "wrongsecret00000000"), 403},
        {"fetch of bad level", FetchScoresTarget({"levelcrewtfx", CREW}, TEST_SECRET), 400},
        {"fetch without crew",
         "/fox/displaycrewscorestf.php?levelName=" + LEVEL +
             "&hash=" + Summailee(LEVEL + TEST_SECRET),
         400},
        {"lookup with bad hash", LookUpCrewTarget(CREW, "wrongsecret00000000"), 403},
        {"unknown script", "/fox/other.php?name=n", 404},
        {"path with a trailing slash", "/fox/addscorecrewtf.php/?" + query + "&hash=" + goodHash,
         404},
    };
}

TEST_F(ConformanceTest, RefusedRequestsStoreNothing) {
    ScoreClient client = Client();
    for (const Refused& r : RefusedRequests()) {
        const HttpAnswer answer = client.Get(r.target);
        EXPECT_EQ(answer.status, r.status) << r.what;
        // A refusal carries no explanation in its body; the status is all the client learns.
        EXPECT_EQ(answer.body, "") << r.what;
    }
    EXPECT_EQ(database_->CountRows("posts"), 0);
    // Both tables are checked, since an accepted post leaves a row in the log and also a place on
    // a board.
    EXPECT_EQ(database_->CountRows("best"), 0);
    EXPECT_EQ(database_->CountRows("crews"), 1);  // the default crew only
    EXPECT_EQ(client.Fetch(LEVEL, CREW).body, "");
}

TEST_F(ConformanceTest, OnlyGetIsAnswered) {
    HttpClient http(server_->Port());
    const std::string target = FetchScoresTarget({LEVEL, CREW}, TEST_SECRET);
    // The explicit zero length makes this a complete POST without a body, so the method is the
    // only ground for refusal.
    EXPECT_EQ(http.Get(target, "POST", "Content-Length: 0\r\n").status, 405u);
    EXPECT_EQ(http.Get(target, "HEAD").status, 405u);
    // The client holds one socket and does not reconnect, so this also shows that the connection
    // outlives the two 405 answers.
    EXPECT_EQ(http.Get(target).status, 200u);
}

TEST_F(ConformanceTest, PostLogIsAppendOnlyAndRebuildsTheBoards) {
    {
        ScoreClient client = Client();
        // The rider a improves from 30 to 25, b's later 40 does not count against 20, and c equals
        // b's 20 but came later. That gives the order b, c, a, and a rebuild has to reach it from
        // the log alone, ties included.
        for (const auto& [name, time] : std::vector<std::pair<std::string, std::string>>{
                 {"a", "30"}, {"b", "20"}, {"a", "25"}, {"c", "20"}, {"b", "40"}}) {
            ASSERT_EQ(client.Post(name, time, LEVEL, CREW).status, 200u);
        }
        ASSERT_EQ(client.Fetch(LEVEL, CREW).body, "b\t20\nc\t20\na\t25\n");
    }
    // The server has to stop first: it holds the database for itself, and a rebuild started beside
    // it on the same SQLite file is turned away.
    server_.reset();
    // These statements go straight to the database, so the ban on changing the log is enforced
    // there and not just by the server's own code.
    EXPECT_FALSE(database_->Succeeds("DELETE FROM posts"));
    EXPECT_FALSE(database_->Succeeds("UPDATE posts SET time = 1"));
    EXPECT_EQ(database_->CountRows("posts"), 5);
    // Unlike the log, this table may be emptied, because its rows can be worked out again from the
    // posts.
    ASSERT_TRUE(database_->Succeeds("DELETE FROM best"));
    const auto [status, output] =
        RunServerCommand(dir_, {"--db", database_->Url(), "--rebuild-boards"});
    ASSERT_EQ(status, 0) << output;
    // A fresh process has no board cached from before the deletion, so the answer must come from
    // the rebuilt rows.
    StartServer();
    EXPECT_EQ(Client().Fetch(LEVEL, CREW).body, "b\t20\nc\t20\na\t25\n");
}

}  // namespace
}  // namespace scores::testing
