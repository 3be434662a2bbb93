// The way into the game and back: the loader's advert controller, the main menu's first
// start, the music handed over from the race, the menu's buttons, and the race's exit to the
// menu with its interstitial after 20 retries and exits; Enter and Escape in the menus, pressed
// as keys reach the game from the window (Enter takes the open panel's main action, Escape
// closes the topmost panel and then asks before the game quits, a control selected with Tab
// takes Enter itself; the garage goes home on Escape and rides on Enter).
#include <gtest/gtest.h>

#include "ads/RewardVideo.h"
#include "ads/plugin/ScriptedAdPlugin.h"
#include "app/Game.h"
#include "menus/MenuTools.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Screen.h"
#include "platform/services/prefs/PrefsStore.h"
#include "platform/services/sharing/ExternalLinks.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "race/Pause.h"
#include "savedstate/SPrefs.h"
#include "support/TempDir.h"

namespace {

using savedstate::SPrefs;

class MainMenuTest : public ::testing::Test {
protected:
    void TearDown() override { platform::SetActivePrefsStore(nullptr); }

    // The game as it starts: the loader, then the main menu.
    void Start() {
        game.LoadScene("Loader");
        game.Step(2);
        ASSERT_EQ(engine.activeSceneName(), "MainMenu");
    }
    kelkka::MenuTools& menu() { return *game.Find<kelkka::MenuTools>(); }
    std::string PanelText(const std::string& path) { return engine.Find(path)->GetComponent<platform::Text>()->text; }
    std::string CoinLabel() { return engine.Find("Canvas/Coins")->GetComponent<platform::Text>()->text; }
    platform::ScriptedAdPlugin& adverts() { return *engine.GetSystem<platform::ScriptedAdPlugin>(); }
    int MenuMusicCount() {
        int n = 0;
        for (const auto& o : engine.objects()) n += o->name == "MenuMusic(Clone)" && !o->destroyed();
        return n;
    }
    // A key pressed for a frame and let go, as the window passes it on.
    void Press(const std::string& key) {
        game.input().SetKey(key, true);
        game.Step(1);
        game.input().SetKey(key, false);
        game.Step(1);
    }
    bool Open(const std::string& path) {
        platform::Object* o = engine.FindIncludingInactive(path);
        return o != nullptr && o->activeInHierarchy();
    }
    // Every panel of the main menu that is open, in a fixed order.
    std::vector<std::string> OpenPanels() {
        std::vector<std::string> open;
        for (const char* p : {"SledCarousel", "CourseCarousel", "GearCarousel", "StartPanel",
                              "SettingsPanel", "CrewPanel", "QuitPanel"}) {
            if (Open(std::string("Canvas/") + p)) open.push_back(p);
        }
        return open;
    }

    void Click(const std::string& path) {
        ASSERT_TRUE(engine.FindIncludingInactive(path)->GetComponent<platform::Button>()->Click()) << path;
    }

    testsupport::TempDir dir;
    kelkka::Game game{{.headless = true, .dataDir = dir.Path()}};
    platform::Engine& engine = game.engine();
};

TEST_F(MainMenuTest, AFirstStartGivesTheDefaultsTheMusicTheCrewAndTheBanner) {
    Start();
    ASSERT_NE(ads::RewardVideo::Instance(), nullptr);
    EXPECT_EQ(SPrefs::GetString("FirstRun"), "True");
    EXPECT_EQ(SPrefs::GetInt("AllCoins"), 30000);
    EXPECT_EQ(SPrefs::GetString("Tiimi"), "tundrafox");
    EXPECT_EQ(CoinLabel(), "30000");
    EXPECT_EQ(MenuMusicCount(), 1);
    ASSERT_NE(menu().musiikki, nullptr);
    EXPECT_TRUE(menu().musiikki->isPlaying());
    EXPECT_EQ(adverts().banners().count("defaultBanner"), 1u);
    // The first start's resolution choice applies to the menu itself.
    const platform::Screen& screen = platform::Screen::Of(engine);
    EXPECT_TRUE(screen.fullScreen());
    EXPECT_EQ(screen.width(), 1920);
    EXPECT_EQ(screen.height(), 1080);

    // The coin label and the music volume follow the store within a frame.
    SPrefs::SetInt("AllCoins", 123);
    SPrefs::SetFloat("MusicVolume", 0.25f);
    game.Step(1);
    EXPECT_EQ(CoinLabel(), "123");
    EXPECT_FLOAT_EQ(menu().musiikki->volume(), 0.25f);
}

TEST_F(MainMenuTest, ComingBackFromARaceEndsItsMusicAndKeepsThePlayersChoices) {
    Start();
    SPrefs::SetInt("AllCoins", 12);
    SPrefs::SetString("Tiimi", "yetis");
    platform::Object& raceMusic = engine.CreateObject("LevelMusic(Clone)");
    raceMusic.DontDestroyOnLoad();
    game.LoadScene("MainMenu");
    game.Step(1);
    EXPECT_EQ(engine.Find("LevelMusic(Clone)"), nullptr);
    EXPECT_EQ(MenuMusicCount(), 1);
    EXPECT_EQ(SPrefs::GetInt("AllCoins"), 12);
    EXPECT_EQ(SPrefs::GetString("Tiimi"), "yetis");
    EXPECT_EQ(CoinLabel(), "12");
}

TEST_F(MainMenuTest, PanelsLinksAndLeaving) {
    Start();
    platform::Object* panel = engine.FindIncludingInactive("Canvas/CrewPanel");
    ASSERT_FALSE(panel->activeSelf());
    Click("Canvas/Crew");
    EXPECT_TRUE(panel->activeSelf());
    Click("Canvas/CrewPanel/Panel/Close");
    EXPECT_FALSE(panel->activeSelf());
    menu().ToggleObject("Canvas/CrewPanel");
    EXPECT_TRUE(panel->activeSelf());
    menu().ToggleObject("Canvas/CrewPanel");
    EXPECT_FALSE(panel->activeSelf());
    Click("Canvas/Settings");
    EXPECT_TRUE(engine.FindIncludingInactive("Canvas/SettingsPanel")->activeSelf());

    auto& links = *engine.GetSystem<platform::RecordedLinks>();
    menu().RateAPP("fi.any");
    menu().RateAPP("");
    menu().OpenGooglePlay("fi.other.game");
    menu().OpenURL("file:///etc/passwd");  // not a web or store address: refused
    menu().OpenURL("https://example.org/news");
    ASSERT_EQ(links.opened().size(), 4u);
    EXPECT_EQ(links.opened()[0], links.opened()[1]);
    EXPECT_EQ(links.opened()[2], "https://play.google.com/store/apps/details?id=fi.other.game");
    EXPECT_EQ(links.opened()[3], "https://example.org/news");

    Click("Canvas/Garage");
    EXPECT_TRUE(adverts().banners().empty());
    game.Step(1);
    EXPECT_EQ(engine.activeSceneName(), "Garage");
}

// Ride: choose a sled, then a course, then ride; the course loads once the fade is dark.
TEST_F(MainMenuTest, RideChoosesASledAndACourseThenFadesIntoIt) {
    Start();
    SPrefs::SetInt("Level1", 3);  // the second course is open, and its carousel shows it
    SPrefs::SetInt("LevelID", 1);
    SPrefs::SetFloat("BestTime11", 75.5f);
    Click("Canvas/Ride");
    ASSERT_TRUE(engine.Find("Canvas/SledCarousel"));
    Click("Canvas/SledCarousel/Panel/Choose");
    EXPECT_EQ(engine.Find("Canvas/SledCarousel"), nullptr);
    ASSERT_TRUE(engine.Find("Canvas/CourseCarousel"));
    game.Step(1);
    Click("Canvas/CourseCarousel/Panel/Choose");
    EXPECT_EQ(SPrefs::GetInt("SelectedCar"), 0);
    EXPECT_EQ(SPrefs::GetInt("SelectedLevel"), 1);
    ASSERT_TRUE(engine.Find("Canvas/StartPanel"));
    // It says what is about to start, from its first frame on.
    game.Step(1);
    EXPECT_EQ(PanelText("Canvas/StartPanel/Panel/Course"), "Dusk Forest");
    EXPECT_EQ(PanelText("Canvas/StartPanel/Panel/Sled"), "Red Fox");
    EXPECT_EQ(PanelText("Canvas/StartPanel/Panel/Best"), "Best 01:15.50");
    Click("Canvas/StartPanel/Panel/Ride");
    game.Step(10);
    EXPECT_EQ(engine.activeSceneName(), "MainMenu") << "the course loads once the screen is dark";
    game.Step(40);
    EXPECT_EQ(engine.activeSceneName(), "Level1");
    EXPECT_TRUE(adverts().banners().empty()) << "the menu's banner does not follow into the race";
}

TEST_F(MainMenuTest, TheMenusSledIsTheChosenSled) {
    Start();
    const auto* sled = engine.Find("Canvas/Sled")->GetComponent<platform::Image>();
    const std::string first = engine.resources().PathOf(sled->sprite.get());
    EXPECT_NE(first.find("sled0_preview"), std::string::npos) << first;
    // Chosen in the sled carousel over the menu: the menu's sled follows at once.
    SPrefs::SetInt("Car2", 3);
    SPrefs::SetInt("CarID", 2);
    Click("Canvas/Ride");
    game.Step(1);  // the carousel opens where the store says
    Click("Canvas/SledCarousel/Panel/Choose");
    ASSERT_EQ(SPrefs::GetInt("SelectedCar"), 2);
    game.Step(1);
    const std::string chosen = engine.resources().PathOf(sled->sprite.get());
    EXPECT_NE(chosen.find("sled2_preview"), std::string::npos) << chosen;
}

// Two moments half a second apart differ: snow falls over the view and the sled idles.
TEST_F(MainMenuTest, TheMenuHasLifeSnowFallsAndTheSledIdles) {
    Start();
    game.Step(120);
    std::vector<glm::vec3> before;
    for (const auto* snow : engine.FindObjectsOfType<platform::ParticleSystem>()) {
        EXPECT_TRUE(snow->isPlaying());
        EXPECT_GT(snow->particleCount(), 0);
        for (const auto& p : snow->particles()) before.push_back(p.position);
    }
    ASSERT_FALSE(before.empty());
    platform::Transform& sled = engine.Find("Canvas/Sled")->transform();
    const glm::vec3 scale = sled.localScale();
    game.Step(30);
    std::vector<glm::vec3> after;
    for (const auto* snow : engine.FindObjectsOfType<platform::ParticleSystem>()) {
        for (const auto& p : snow->particles()) after.push_back(p.position);
    }
    EXPECT_NE(before, after);
    EXPECT_LT(after.front().y, before.front().y) << "snow falls";
    EXPECT_NE(sled.localScale(), scale);
}

TEST_F(MainMenuTest, TheExitAfterTwentyRetriesAndExitsShowsAnInterstitial) {
    Start();
    const auto ride = [&] {
        game.LoadScene("Level0");
        game.Step(1);
        return game.Find<kelkka::Pause>();
    };
    const int shown = adverts().shows(platform::AdKind::Interstitial);
    SPrefs::SetInt("MontakoKertaaKuollu", 19);
    ride()->Exit();
    game.Step(1);
    EXPECT_EQ(engine.activeSceneName(), "MainMenu");
    EXPECT_EQ(SPrefs::GetInt("MontakoKertaaKuollu"), 20);
    EXPECT_EQ(adverts().shows(platform::AdKind::Interstitial), shown);

    kelkka::Pause* pause = ride();
    pause->menuLevelName = "Crew";  // past the count the way out is always the main menu
    pause->Exit();
    game.Step(1);
    EXPECT_EQ(engine.activeSceneName(), "MainMenu");
    EXPECT_EQ(SPrefs::GetInt("MontakoKertaaKuollu"), 0);
    EXPECT_EQ(adverts().shows(platform::AdKind::Interstitial), shown + 1);
}

TEST_F(MainMenuTest, QuitClosesTheGame) {
    Start();
    Click("Canvas/Quit");
    EXPECT_TRUE(engine.quitRequested());
}

using Panels = std::vector<std::string>;

TEST_F(MainMenuTest, KeysEnterRidesOnAndEscapeClosesThenAsksBeforeQuitting) {
    Start();
    Press("return");  // the menu's Ride
    EXPECT_EQ(OpenPanels(), (Panels{"SledCarousel"}));
    Press("keypad enter");  // Choose the sled: on to the courses
    ASSERT_TRUE(Open("Canvas/CourseCarousel"));
    Press("return");  // Choose the course: the start panel
    ASSERT_TRUE(Open("Canvas/StartPanel"));

    // Escape closes one panel at a time, the topmost first.
    for (int i = 0; i < 5 && !OpenPanels().empty(); ++i) {
        const Panels before = OpenPanels();
        Press("escape");
        EXPECT_EQ(OpenPanels().size() + 1, before.size()) << "one panel per Escape";
    }
    ASSERT_TRUE(OpenPanels().empty());

    // With nothing open it asks; Escape again (or its Play on) stays, Enter quits.
    Press("escape");
    EXPECT_EQ(OpenPanels(), (Panels{"QuitPanel"}));
    EXPECT_FALSE(engine.quitRequested());
    Press("escape");
    EXPECT_TRUE(OpenPanels().empty());
    EXPECT_FALSE(engine.quitRequested());
    Press("escape");
    Press("return");
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(MainMenuTest, KeysASelectedControlTakesEnterItself) {
    Start();
    platform::Button* settings = engine.Find("Canvas/Settings")->GetComponent<platform::Button>();
    for (int i = 0; i < 40 && game.pointers().selected() != settings; ++i) {
        game.pointers().Edit(platform::EditKey::Next);  // Tab
        game.Step(1);
    }
    ASSERT_EQ(game.pointers().selected(), settings);
    game.pointers().Edit(platform::EditKey::Return);
    Press("return");
    EXPECT_EQ(OpenPanels(), (Panels{"SettingsPanel"})) << "Ride was not pressed as well";
    Press("escape");
    EXPECT_TRUE(OpenPanels().empty());

    // A gamepad's A and B do as Enter and Escape once nothing is selected.
    game.pointers().Edit(platform::EditKey::Escape);  // the selection goes
    game.Step(1);
    Press("pad_a");
    EXPECT_EQ(OpenPanels(), (Panels{"SledCarousel"}));
    Press("pad_b");
    EXPECT_TRUE(OpenPanels().empty());
}

TEST_F(MainMenuTest, KeysTheGarageClosesItsShopThenGoesHomeOnEscapeAndRidesOnEnter) {
    Start();
    game.LoadScene("Garage");
    game.Step(2);
    engine.FindIncludingInactive("Canvas/Shop")->SetActive(true);
    Press("escape");
    EXPECT_FALSE(Open("Canvas/Shop"));
    EXPECT_EQ(engine.activeSceneName(), "Garage");
    Press("escape");
    game.Step(2);
    EXPECT_EQ(engine.activeSceneName(), "MainMenu");

    game.LoadScene("Garage");
    game.Step(2);
    Press("return");
    game.Step(5);
    EXPECT_EQ(engine.activeSceneName().rfind("Level", 0), 0u) << engine.activeSceneName();
}

}  // namespace
