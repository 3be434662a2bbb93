// The crew panel, driven through its buttons: the Crew scene's and the main menu's, against
// the real score server (refused and unreachable included), and against scripted answers for
// the letter-case rule and the decisions taken on a failed request. Each action's outcome is
// checked in words as well as in the field's colour.
#include <gtest/gtest.h>

#include "OnlineTest.h"
#include "ScoresProcess.h"
#include "online/HaeJaLisaaAjoporukka.h"
#include "online/protocol/Requests.h"
#include "platform/core/FieldDump.h"
#include "platform/services/http/ScriptedHttp.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"
#include "support/Tap.h"

namespace online::test {
namespace {

using savedstate::SPrefs;
namespace keys = savedstate::keys;
using Panel = HaeJaLisaaAjoporukka;
using Reply = platform::ScriptedHttp::Reply;
using Outcome = CrewOutcome;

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
    // The words the panel shows, which must be those of its outcome.
    Outcome Said() const {
        EXPECT_NE(panel_->outcomeText, nullptr);
        if (panel_->outcomeText) {
            EXPECT_EQ(panel_->outcomeText->text, CrewOutcomeText(panel_->outcome()));
        }
        return panel_->outcome();
    }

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
    EXPECT_EQ(Said(), Outcome::Created);
    EXPECT_TRUE(Panel::kantaOK());

    SPrefs::SetString(keys::Tiimi, DEFAULT_CREW);
    Press(CREATE, crew);  // taken now: the server echoes it
    EXPECT_EQ(Crew(), DEFAULT_CREW);
    EXPECT_EQ(field_->normalColor, Panel::RED);
    EXPECT_EQ(Said(), Outcome::Taken);

    Press(JOIN, "mökin väki");  // known only in other letter case
    EXPECT_EQ(Crew(), DEFAULT_CREW);
    EXPECT_EQ(field_->normalColor, Panel::GREEN);
    EXPECT_EQ(Said(), Outcome::NotFound);
    EXPECT_FALSE(panel_->onkoAjoporukkaJoOlemassa);

    Press(JOIN, crew);
    EXPECT_EQ(Crew(), crew);
    EXPECT_EQ(field_->normalColor, Panel::GREEN);
    EXPECT_EQ(Said(), Outcome::Joined);
    Click(OPEN);
    EXPECT_EQ(field_->text(), crew);
    EXPECT_EQ(Said(), Outcome::None);

    field_->normalColor = Panel::RED;
    Click(LEAVE);
    EXPECT_EQ(Crew(), DEFAULT_CREW);
    EXPECT_EQ(field_->text(), "");
    EXPECT_EQ(field_->normalColor, Panel::WHITE);
    EXPECT_EQ(Said(), Outcome::Left);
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

TEST_F(ScriptedCrewTest, FailedLookupDecidesOnTheLastLookupsFinding) {
    Answer(Reply::Ok("Eka"));
    Press(JOIN, "Eka");
    ASSERT_EQ(Crew(), "Eka");
    ASSERT_EQ(Said(), Outcome::Joined);
    SPrefs::SetString(keys::Tiimi, DEFAULT_CREW);

    // Unreachable now: the last lookup found a crew, so a join of another name joins it...
    Answer(Reply::Failure("timed out"));
    Press(JOIN, "Toka");
    EXPECT_EQ(Crew(), "Toka");
    EXPECT_EQ(field_->normalColor, Panel::GREEN);
    EXPECT_EQ(Said(), Outcome::JoinedUnchecked);
    EXPECT_TRUE(panel_->onkoAjoporukkaJoOlemassa);
    EXPECT_TRUE(log_.Contains(std::string(CREW_ERROR) + "timed out"));
    EXPECT_TRUE(Panel::kantaOK()) << "a failed lookup leaves it";
    // ...and a create of it goes red and sends nothing.
    Press(CREATE, "Kolmas");
    EXPECT_EQ(field_->normalColor, Panel::RED);
    EXPECT_EQ(Creates(), 0);
    EXPECT_EQ(Crew(), "Toka");
    EXPECT_EQ(Said(), Outcome::Unreachable);

    // A refusal (an error status) is told apart from no answer.
    Answer(Reply{503, "", ""});
    Press(CREATE, "Neljäs");
    EXPECT_EQ(Said(), Outcome::Refused);
    EXPECT_EQ(Creates(), 0);

    // After an answer that found nothing, a failed join stores nothing.
    Answer(Reply::Ok(""));
    Press(JOIN, "Ei ole");
    EXPECT_EQ(Said(), Outcome::NotFound);
    Answer(Reply::Failure("timed out"));
    Press(JOIN, "Viides");
    EXPECT_EQ(Crew(), "Toka");
    EXPECT_EQ(field_->normalColor, Panel::GREEN);
    EXPECT_EQ(Said(), Outcome::Unreachable);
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
    EXPECT_EQ(Said(), Outcome::CreateUnreachable) << "green as the rule has it, but not created";
    EXPECT_FALSE(Panel::kantaOK());

    // Now kantaOK is false: the create still goes out, but nothing is stored; its success
    // raises kantaOK again.
    Answer(Reply::Failure("Failed to connect"), Reply::Ok(""));
    Press(CREATE, "Toinen");
    EXPECT_EQ(Creates(), 2);
    EXPECT_EQ(Crew(), "Uusi");
    EXPECT_EQ(Said(), Outcome::CreatedNotJoined);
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

// The main menu's panel, opened and used through the pointer and the keyboard, against a
// server that allows one create a minute and then goes away.
class MenuCrewPanelTest : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        WriteSecretFile(serverDir_.Path());
        server_ = std::make_unique<ScoresProcess>(
            serverDir_.Path(), serverDir_.Path() / "scores-secret",
            std::vector<std::string>{"--create-rate", "1", "--create-burst", "1"});
        ASSERT_FALSE(server_->BaseUrl().empty()) << server_->Log();
        UseServer(server_->BaseUrl());
        StartGame();
        Panel::SetKantaOK(false);
        game_->LoadScene("MainMenu");
        game_->Step(2);
        Tap("Canvas/Crew");
        panel_ = game_->Find<Panel>();
        ASSERT_NE(panel_, nullptr);
    }
    void Tap(const std::string& path) {
        platform::Object* o = game_->engine().Find(path);
        ASSERT_NE(o, nullptr) << path;
        testsupport::Tap(*game_, *o);
    }
    // Types a name into the field and taps a button, then waits for the panel's requests.
    void Use(const std::string& button, const std::string& name) {
        auto* field = game_->engine().FindWithTag("ajoporukka")->GetComponent<platform::InputField>();
        field->SetText("");
        Tap("Canvas/CrewPanel/Panel/Nimi");
        game_->pointers().TextInput(name);
        game_->pointers().Edit(platform::EditKey::Return);
        game_->Step(1);
        Tap("Canvas/CrewPanel/Panel/" + button);
        ASSERT_TRUE(StepUntil([&] {
            return !panel_->IsRoutineRunning("HaePorukka") &&
                   !panel_->IsRoutineRunning("LisaaPorukka");
        }));
    }
    std::string Shown() const {
        return game_->engine().Find("Canvas/CrewPanel/Panel/Outcome")->GetComponent<platform::Text>()->text;
    }
    std::string Crew() const { return SPrefs::GetString(keys::Tiimi); }
    glm::vec4 Colour() const {
        return game_->engine().FindWithTag("ajoporukka")->GetComponent<platform::InputField>()->normalColor;
    }

    testsupport::TempDir serverDir_;
    std::unique_ptr<ScoresProcess> server_;
    Panel* panel_ = nullptr;
};

TEST_F(MenuCrewPanelTest, SaysWhatCameOfEachAction) {
    struct Step {
        const char* button;
        const char* name;
        Outcome said;
        glm::vec4 colour;
        const char* crewAfter;
    };
    const Step steps[] = {
        {"Luo", "Mökin Väki", Outcome::Created, Panel::GREEN, "Mökin Väki"},
        {"Luo", "Mökin Väki", Outcome::Taken, Panel::RED, "Mökin Väki"},
        {"Liity", "Ei Ole", Outcome::NotFound, Panel::GREEN, "Mökin Väki"},
        {"Poistu", "", Outcome::Left, Panel::WHITE, DEFAULT_CREW},
        {"Liity", "Mökin Väki", Outcome::Joined, Panel::GREEN, "Mökin Väki"},
        // The second create within the minute: the server refuses it with 429. The colour
        // and the stored crew follow the panel's rule; the words say what happened.
        {"Luo", "Toinen", Outcome::CreateRefused, Panel::GREEN, "Toinen"},
    };
    for (const Step& step : steps) {
        Use(step.button, step.name);
        EXPECT_EQ(Shown(), CrewOutcomeText(step.said)) << step.button << " " << step.name;
        EXPECT_EQ(Colour(), step.colour) << step.button << " " << step.name;
        EXPECT_EQ(Crew(), step.crewAfter) << step.button << " " << step.name;
    }
    EXPECT_TRUE(log_.Contains(std::string(CREW_ERROR) + "HTTP status 429"));

    server_.reset();  // the server goes away
    Use("Liity", "Mökin Väki");
    EXPECT_EQ(Shown(), CrewOutcomeText(Outcome::Unreachable));
    EXPECT_EQ(Crew(), "Toinen") << "the last lookup found nothing: nothing is joined";
    EXPECT_EQ(Colour(), Panel::GREEN);
}

}  // namespace
}  // namespace online::test
