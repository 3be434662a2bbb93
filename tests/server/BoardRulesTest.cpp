// What a board accepts from signed requests: names, crews, times, re-split signatures and
// repeated posts. The requests are correctly signed, so each refusal is the rules' own.
#include <gtest/gtest.h>

#include "ServerTest.h"
#include "online/protocol/Requests.h"

namespace scores::testing {
namespace {

using namespace online::protocol;

const std::string LEVEL = "levelcrewtf0";
const std::string CREW = "tundrafox";

class BoardRulesTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        StartServer();
    }
    long long Refusals(const std::string& reason) {
        const std::string metrics = Client().Get("/metrics").body;
        const std::string key = "kelkka_refusals_total{reason=\"" + reason + "\"} ";
        const std::size_t at = metrics.find(key);
        return at == std::string::npos ? -1 : std::stoll(metrics.substr(at + key.size()));
    }
};

TEST_F(BoardRulesTest, NamesAndCrewsThatNoBoardHoldsAreRefused) {
    ScoreClient client = Client();
    const std::string refused[] = {
        "abc\xe2\x80\xae",  "\xe2\x80\x8b", "   ",  "\xc2\xa0", "a\xe2\x80\xa8" "b", "a\xef\xbf\xbf",
        "\xe3\x85\xa4",     "a\x1b",        "a\xff", "Ma\xcc\x88kela\xcc\x88",  // not NFC
    };
    for (const std::string& name : refused) {
        EXPECT_EQ(client.Post(name, "64.5", LEVEL, CREW).status, 400u) << name;
        EXPECT_EQ(client.Create(name).status, 400u) << name;
    }
    EXPECT_EQ(database_->CountRows("posts"), 0);
    EXPECT_EQ(database_->CountRows("crews"), 1);
}

TEST_F(BoardRulesTest, LookAlikeAndReservedCrewsAreNotCreated) {
    ScoreClient client = Client();
    EXPECT_EQ(client.Create("tundr\xd0\xb0" "fox").status, 409u);  // Cyrillic а
    EXPECT_EQ(client.Create("tundrafox\xe2\x80\x8b").status, 400u);
    ASSERT_EQ(client.Create("Susijengi").status, 200u);
    EXPECT_EQ(client.Create("Susij\xd0\xb5ngi").status, 409u);  // Cyrillic е
    EXPECT_EQ(client.Create("Susijengi").status, 200u);          // itself again: harmless
    // A fetch's signature of (levelcrewtf0, tundrafox) also signs this crew's creation.
    EXPECT_EQ(client.Create("levelcrewtf0tundrafox").status, 400u);
    EXPECT_EQ(client.LookUp("tundr\xd0\xb0" "fox").body, "");
    EXPECT_EQ(database_->CountRows("crews"), 2);
    EXPECT_EQ(Refusals("look_alike"), 2);
}

TEST_F(BoardRulesTest, TimesOnlyInTheGamesFormAndNoFasterThanTheCourse) {
    StartServer({"--fastest-time", "levelcrewtf0=30"});
    ScoreClient client = Client();
    for (const char* time : {"0.001", "1E-07", "1.401298E-45", "64.50", "064.5", "+64.5"}) {
        EXPECT_EQ(client.Post("a", time, LEVEL, CREW).status, 400u) << time;
    }
    EXPECT_EQ(client.Post("a", "29.99", LEVEL, CREW).status, 400u);
    EXPECT_EQ(client.Post("a", "30", LEVEL, CREW).status, 200u);
    // Only courses that exist have boards.
    EXPECT_EQ(client.Post("a", "64.5", "levelcrewtf6", CREW).status, 400u);
    EXPECT_EQ(client.Fetch("levelcrewtf6", CREW).status, 400u);
    EXPECT_EQ(Refusals("implausible_time"), 1);
    EXPECT_EQ(database_->CountRows("posts"), 1);
}

TEST_F(BoardRulesTest, ASignatureSplitDifferentlyIsRefused) {
    ScoreClient client = Client();
    ASSERT_EQ(client.Create("crew9").status, 200u);
    // (Ann, 95.25) signs the same text as (Ann9, 5.25), and (r, 50, …, crew9) as
    // (r5, 0… ) would: each re-split of a logged post is refused.
    const std::string post = PostScoreTarget({"Ann", "95.25", LEVEL, CREW}, TEST_SECRET);
    ASSERT_EQ(client.Get(post).status, 200u);
    const std::string hash = post.substr(post.rfind('=') + 1);
    const std::string resplit = "/fox/addscorecrewtf.php?name=Ann9&time=5.25&levelname=" + LEVEL +
                                "&ajoporukka=" + CREW + "&hash=" + hash;
    EXPECT_EQ(client.Get(resplit).status, 403u);
    EXPECT_EQ(client.Fetch(LEVEL, CREW).body, "Ann\t95.25\n");
    EXPECT_EQ(database_->CountRows("posts"), 1);
    EXPECT_EQ(Refusals("resplit"), 1);
    // A restarted server still knows the signature, and the post itself is still a repeat.
    StartServer();
    ScoreClient again = Client();
    EXPECT_EQ(again.Get(resplit).status, 403u);
    EXPECT_EQ(again.Get(post).status, 200u);
    EXPECT_EQ(database_->CountRows("posts"), 1);
    EXPECT_EQ(Refusals("resplit"), 1);
    EXPECT_EQ(Refusals("repeated"), 1);
}

TEST_F(BoardRulesTest, AnIdenticalPostIsAnsweredButLoggedOnce) {
    ScoreClient client = Client();
    for (int i = 0; i < 20; ++i) EXPECT_EQ(client.Post("Ann", "95.25", LEVEL, CREW).status, 200u);
    EXPECT_EQ(database_->CountRows("posts"), 1);
    EXPECT_EQ(Refusals("repeated"), 19);
    // Outside the window the same post is a new one.
    StartServer({"--repeat-window", "0"});
    EXPECT_EQ(Client().Post("Ann", "95.25", LEVEL, CREW).status, 200u);
    EXPECT_EQ(database_->CountRows("posts"), 2);
    // With the course's real fastest time no other split of Ann's post is valid ((Ann9,
    // 5.25) is too fast), so its signature is not kept in the file: repeats are still
    // recognised.
    StartServer({"--fastest-time", "levelcrewtf0=30"});
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Client().Post("Ann", "95.5", LEVEL, CREW).status, 200u);
    EXPECT_EQ(database_->CountRows("posts"), 3);
}

}  // namespace
}  // namespace scores::testing
