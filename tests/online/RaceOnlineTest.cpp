// A whole race ridden by the autoplay rider against the real score server: the crew's times
// fetched 20 s into the run replace the stored rows, a record asks for a name, saving it
// posts the time (which the server then lists), and the placing pays only in the default
// crew after a successful fetch.
#include <gtest/gtest.h>

#include "OnlineTest.h"
#include "ScoresProcess.h"
#include "online/HSController.h"
#include "online/protocol/Requests.h"
#include "online/protocol/ScoreList.h"
#include "online/protocol/TimeText.h"
#include "platform/services/http/CurlHttp.h"
#include "platform/ui/InputField.h"
#include "race/AutoplayRider.h"
#include "race/GameManager.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"

namespace online::test {
namespace {

using savedstate::SPrefs;
namespace keys = savedstate::keys;

class RaceOnlineTest : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        WriteSecretFile(serverDir_.Path());
        server_ = std::make_unique<ScoresProcess>(serverDir_.Path(), serverDir_.Path() / "scores-secret");
        ASSERT_FALSE(server_->BaseUrl().empty()) << server_->Log();
        UseServer(server_->BaseUrl());
        StartGame();  // opens the player's store, which the tests then fill
    }
    void TearDown() override {
        OnlineTest::TearDown();
        server_.reset();
    }
    // Posts straight to the server, as other riders of the crew did before.
    void PostOther(const std::string& name, float time, const std::string& crew) {
        platform::CurlHttp http;
        const protocol::PostScore post{name, protocol::FormatTimeText(time), protocol::LevelName(0),
                                       crew};
        const auto request = http.Get(server_->BaseUrl() + protocol::PostScoreTarget(post, TEST_SECRET));
        while (!request->isDone()) http.Poll();
        ASSERT_FALSE(request->failed()) << request->error();
    }
    void CreateCrew(const std::string& crew) {
        platform::CurlHttp http;
        const auto request = http.Get(server_->BaseUrl() + protocol::CreateCrewTarget(crew, TEST_SECRET));
        while (!request->isDone()) http.Poll();
        ASSERT_FALSE(request->failed()) << request->error();
    }
    // Rides Level0 until the name dialog froze the scene; the race controller, or null.
    kelkka::GameManager* RideToTheNameDialog() {
        kelkka::Game& game = *game_;
        game.LoadScene("Level0");
        game.engine().CreateObject("Rider").AddComponent<kelkka::AutoplayRider>();
        auto* gm = game.Find<kelkka::GameManager>();
        // Frames run as fast as they can; the server's answers come in real time meanwhile.
        const bool frozen = StepUntil([&] {
            return gm->Maalissa && game.engine().time().timeScale() == 0.0f;
        }, 120);
        return frozen ? gm : nullptr;
    }
    void SaveName(kelkka::GameManager& gm, const std::string& name) {
        auto* field = game_->engine().FindWithTag("Nimi")->GetComponent<platform::InputField>();
        field->SetText(name);
        gm.TallennaNimi();
        // The post is answered while the dialog holds the scene frozen.
        ASSERT_TRUE(StepUntil([&] {
            for (auto* c : gm.object().GetComponents<HSController>()) {
                if (c->IsRoutineRunning("PostScores") || c->IsRoutineRunning("GetScores")) return false;
            }
            return true;
        }));
    }
    std::vector<Row> ServerList(const std::string& crew) {
        platform::CurlHttp http;
        const protocol::FetchScores fetch{protocol::LevelName(0), crew};
        const auto request = http.Get(server_->BaseUrl() + protocol::FetchScoresTarget(fetch, TEST_SECRET));
        while (!request->isDone()) http.Poll();
        std::vector<Row> rows;
        for (const auto& line : protocol::ParseScoreList(request->text())) rows.push_back({line.name, line.time});
        return rows;
    }

    testsupport::TempDir serverDir_;
    std::unique_ptr<ScoresProcess> server_;
};

TEST_F(RaceOnlineTest, CrewTimesReplaceRowsThenARecordIsNamedPostedAndPaid) {
    SPrefs::SetString(keys::Tiimi, std::string(protocol::DEFAULT_CREW));
    StoreTable(0, OldTable());
    for (int i = 0; i < 4; ++i) {
        PostOther("crew " + std::to_string(i + 1), 100.0f + static_cast<float>(i) * 10,
                  std::string(protocol::DEFAULT_CREW));
    }

    kelkka::GameManager* gm = RideToTheNameDialog();
    ASSERT_NE(gm, nullptr) << "the run did not reach the name dialog";
    ASSERT_TRUE(HSController::kantaOK()) << (log_.Entries().empty() ? "" : log_.Entries().back().text);
    EXPECT_EQ(gm->RecordNumber, 1);  // the autoplay's time beats the crew's 100 s
    // The fetched four took rows 1-4 and moved down one under the new time; the rows below
    // kept the old ones. The names follow when the name is saved.
    const int coinsBefore = SPrefs::GetInt(keys::AllCoins);
    SaveName(*gm, "Autoplay Äijä");
    const auto table = StoredTable(0);
    EXPECT_EQ(table[0].name, "Autoplay Äijä");
    EXPECT_TRUE(table[1] == (Row{"crew 1", 100.0f})) << table[1].name << " " << table[1].time;
    EXPECT_TRUE(table[4] == (Row{"crew 4", 130.0f})) << table[4].name << " " << table[4].time;
    EXPECT_TRUE(table[5] == OldTable()[4]) << table[5].name << " " << table[5].time;
    EXPECT_EQ(SPrefs::GetInt(keys::AllCoins), coinsBefore + 100000);
    const auto listed = ServerList(std::string(protocol::DEFAULT_CREW));
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(listed.front().name, "Autoplay Äijä");
    EXPECT_NEAR(listed.front().time, gm->TotalEndTime, 1e-3f);
}

TEST_F(RaceOnlineTest, APlacingInAnotherCrewPaysNothing) {
    CreateCrew("Lumikoirat");
    SPrefs::SetString(keys::Tiimi, "Lumikoirat");
    kelkka::GameManager* gm = RideToTheNameDialog();
    ASSERT_NE(gm, nullptr);
    EXPECT_TRUE(HSController::kantaOK());
    const int coinsBefore = SPrefs::GetInt(keys::AllCoins);
    SaveName(*gm, "Ville");
    EXPECT_EQ(SPrefs::GetInt(keys::AllCoins), coinsBefore);
    EXPECT_EQ(ServerList("Lumikoirat").front().name, "Ville");
}

}  // namespace
}  // namespace online::test
