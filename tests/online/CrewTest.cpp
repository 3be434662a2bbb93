// The crew panel of the Crew scene, driven through its buttons: against the real score
// server, and against scripted answers for the letter-case rule and the decisions taken on
// a failed request.
#include <gtest/gtest.h>

#include "OnlineTest.h"
#include "ScoresProcess.h"
#include "online/HaeJaLisaaAjoporukka.h"
#include "online/protocol/Requests.h"
#include "platform/core/FieldDump.h"
#include "platform/services/ScriptedHttp.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"

namespace online::test {
namespace {

using savedstate::SPrefs;
namespace keys = savedstate::keys;
using Panel = HaeJaLisaaAjoporukka;
using Reply = platform::ScriptedHttp::Reply;

constexpr const char* CREW_ERROR = "There was an error getting the ajoporukka: ";
constexpr const char* DEFAULT_CREW = "tundrafox";
// The panel's buttons.
constexpr const char* OPEN = "AvaaPorukka";
constexpr const char* JOIN = "AjoporukkaPaneeli/Liity";
constexpr const char* CREATE = "AjoporukkaPaneeli/Luo";
constexpr const char* LEAVE = "AjoporukkaPaneeli/Poistu";

class CrewPanelTest : public OnlineTest {
protected:
    void OpenScene(bool scriptedHttp) {
        StartGame(scriptedHttp);
        Panel::SetKantaOK(false);
        game_->LoadScene("Crew");
        game_->Step(1);
        panel_ = game_->Find<Panel>();
        field_ = game_->engine().FindWithTag("ajoporukka")->GetComponent<platform::InputField>();
    }
    // A button under the scene's canvas, as a tap would.
    void Click(const std::string& button) {
        game_->engine().Find("Canvas/" + button)->GetComponent<platform::Button>()->Click();
    }
    // Types a name and presses a button, then lets every request of the panel finish.
    void Press(const std::string& button, const std::string& name) {
        field_->SetText(name);
        Click(button);
        ASSERT_TRUE(StepUntil([&] {
            return !panel_->IsRoutineRunning("HaePorukka") &&
                   !panel_->IsRoutineRunning("LisaaPorukka");
        }));
    }
    std::string Crew() const { return SPrefs::GetString(keys::Tiimi); }

    Panel* panel_ = nullptr;
    platform::InputField* field_ = nullptr;
};

class RealServerCrewTest : public CrewPanelTest {
protected:
    void SetUp() override {
        CrewPanelTest::SetUp();
        WriteSecretFile(serverDir_.Path());
        server_ =
            std::make_unique<ScoresProcess>(serverDir_.Path(), serverDir_.Path() / "scores-secret");
        ASSERT_FALSE(server_->BaseUrl().empty()) << server_->Log();
        UseServer(server_->BaseUrl());
        OpenScene(false);
    }
    void TearDown() override {
        CrewPanelTest::TearDown();
        server_.reset();
    }
    testsupport::TempDir serverDir_;
    std::unique_ptr<ScoresProcess> server_;
};

TEST_F(RealServerCrewTest, CreateJoinAndLeave) {
    const std::string crew = "Mökin Väki";
    EXPECT_EQ(panel_->haeAjoporukkaURL, server_->BaseUrl() + "/fox/haeajoporukkatf.php?");
    EXPECT_EQ(panel_->lisaaAjoporukkaURL, server_->BaseUrl() + "/fox/lisaaajoporukkatf.php?");

    SPrefs::SetString(keys::Tiimi, DEFAULT_CREW);
    Click(OPEN);
    EXPECT_EQ(field_->text(), "") << "the public crew shows as an empty field";
    EXPECT_EQ(field_->normalColor, Panel::WHITE);

    Press(CREATE, crew);  // a free name: created and joined
    EXPECT_EQ(Crew(), crew);
    EXPECT_EQ(field_->normalColor, Panel::GREEN);
    EXPECT_TRUE(Panel::kantaOK());

    SPrefs::SetString(keys::Tiimi, DEFAULT_CREW);
    Press(CREATE, crew);  // taken now: the server echoes it
    EXPECT_EQ(Crew(), DEFAULT_CREW);
    EXPECT_EQ(field_->normalColor, Panel::RED);

    Press(JOIN, "mökin väki");  // known only in other letter case
    EXPECT_EQ(Crew(), DEFAULT_CREW);
    EXPECT_EQ(field_->normalColor, Panel::GREEN);
    EXPECT_FALSE(panel_->onkoAjoporukkaJoOlemassa);

    Press(JOIN, crew);
    EXPECT_EQ(Crew(), crew);
    EXPECT_EQ(field_->normalColor, Panel::GREEN);
    Click(OPEN);
    EXPECT_EQ(field_->text(), crew);

    field_->normalColor = Panel::RED;
    Click(LEAVE);
    EXPECT_EQ(Crew(), DEFAULT_CREW);
    EXPECT_EQ(field_->text(), "");
    EXPECT_EQ(field_->normalColor, Panel::WHITE);
    Click(OPEN);
    EXPECT_EQ(field_->text(), "");

    EXPECT_FALSE(log_.Contains(CREW_ERROR));
    EXPECT_EQ(platform::DumpObject(panel_->object()).dump().find(TEST_SECRET), std::string::npos);
}

// Scripted answers: each lookup and each create answered as the case says.
class ScriptedCrewTest : public CrewPanelTest {
protected:
    void SetUp() override {
        CrewPanelTest::SetUp();
        UseServer("https://scores.example");
        OpenScene(true);
        http_ = game_->engine().GetSystem<platform::ScriptedHttp>();
    }
    void Answer(Reply lookup, Reply create = Reply::Ok("")) {
        http_->SetHandler([lookup, create](const std::string& url) {
            return url.find(protocol::CREATE_CREW_PATH) != std::string::npos ? create : lookup;
        });
    }
    int Creates() const {
        int n = 0;
        for (const auto& r : http_->requests()) {
            n += r->url().find(protocol::CREATE_CREW_PATH) != std::string::npos;
        }
        return n;
    }
    platform::ScriptedHttp* http_ = nullptr;
};

TEST_F(ScriptedCrewTest, LookupAnswerMustEchoTheNameExactly) {
    struct Case {
        const char* name;
        const char* body;
        bool joined;
    };
    const Case cases[] = {
        {"Abc", "abc", false},    {"Abc", "abc\r\n", false}, {"Abc", "Abc\r\n", true},
        {"Abc", "A\r\nbc", true}, {"Abc", "Abc\n", false},   {"Abc", "", false},
        {"", "", true},  // an empty name counts as found when the answer is empty
    };
    for (const Case& c : cases) {
        SPrefs::SetString(keys::Tiimi, DEFAULT_CREW);
        Answer(Reply::Ok(c.body));
        Press(JOIN, c.name);
        EXPECT_EQ(Crew(), c.joined ? c.name : DEFAULT_CREW) << c.name << " / " << c.body;
        EXPECT_EQ(field_->normalColor, Panel::GREEN) << "a join is always green";
        EXPECT_EQ(Creates(), 0);
    }
    EXPECT_TRUE(Panel::kantaOK());
}

TEST_F(ScriptedCrewTest, FailedLookupDecidesOnWhatThePanelLastHeardOfTheSameName) {
    Answer(Reply::Ok("Eka"));
    Press(JOIN, "Eka");
    ASSERT_EQ(Crew(), "Eka");
    SPrefs::SetString(keys::Tiimi, DEFAULT_CREW);

    // Unreachable now: "Eka" was found a moment ago, so it is joined.
    Answer(Reply::Failure("timed out"));
    Press(JOIN, "Eka");
    EXPECT_EQ(Crew(), "Eka");
    EXPECT_TRUE(log_.Contains(std::string(CREW_ERROR) + "timed out"));
    EXPECT_TRUE(Panel::kantaOK()) << "a failed lookup leaves it";
    // ...and creating it is refused as taken.
    Press(CREATE, "Eka");
    EXPECT_EQ(field_->normalColor, Panel::RED);
    EXPECT_EQ(Creates(), 0);

    // Nothing is known of "Toka": the answer about "Eka" does not make it exist.
    Press(JOIN, "Toka");
    EXPECT_EQ(Crew(), "Eka");
    EXPECT_EQ(field_->normalColor, Panel::GREEN);
    EXPECT_FALSE(panel_->onkoAjoporukkaJoOlemassa);
}

TEST_F(ScriptedCrewTest, CreateAfterAFailedLookup) {
    // Nothing found before, kantaOK still true from an earlier success: the create goes out
    // and the name is stored at once; the create then fails and lowers kantaOK, but the
    // stored crew stays.
    Answer(Reply::Ok(""));
    Press(JOIN, "Ei ole");
    ASSERT_TRUE(Panel::kantaOK());
    Answer(Reply::Failure("Failed to connect"), Reply::Failure("Failed to connect"));
    Press(CREATE, "Uusi");
    EXPECT_EQ(Creates(), 1);
    EXPECT_EQ(Crew(), "Uusi");
    EXPECT_EQ(field_->normalColor, Panel::GREEN);
    EXPECT_FALSE(Panel::kantaOK());

    // Now kantaOK is false: the create still goes out, but nothing is stored; its success
    // raises kantaOK again.
    Answer(Reply::Failure("Failed to connect"), Reply::Ok(""));
    Press(CREATE, "Toinen");
    EXPECT_EQ(Creates(), 2);
    EXPECT_EQ(Crew(), "Uusi");
    EXPECT_TRUE(Panel::kantaOK());
}

TEST_F(ScriptedCrewTest, ManyCreatedCrewsTurnAFreeNameRedButTheCreateGoesAhead) {
    SPrefs::SetInt(keys::PorukkaLuotu, 10);
    Answer(Reply::Ok(""));
    Press(CREATE, "Vapaa");
    EXPECT_EQ(field_->normalColor, Panel::RED);
    EXPECT_EQ(Creates(), 1);
    EXPECT_EQ(Crew(), "Vapaa");

    SPrefs::SetInt(keys::PorukkaLuotu, 9);
    Press(CREATE, "Toinen vapaa");
    EXPECT_EQ(field_->normalColor, Panel::GREEN);
}

}  // namespace
}  // namespace online::test
