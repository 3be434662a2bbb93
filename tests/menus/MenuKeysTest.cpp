// Enter and Escape in the menus, pressed as keys reach the game from the window: Enter takes
// the open panel's main action, Escape closes the topmost panel and then asks before the
// game quits; a control the player selected with Tab takes Enter itself. The garage goes
// home on Escape and rides on Enter.
#include <gtest/gtest.h>

#include "app/Game.h"
#include "platform/services/PrefsStore.h"
#include "platform/ui/Button.h"
#include "support/TempDir.h"

namespace {

class MenuKeysTest : public ::testing::Test {
protected:
    void TearDown() override { platform::SetActivePrefsStore(nullptr); }

    void Start() {
        game.LoadScene("Loader");
        game.Step(2);
        ASSERT_EQ(engine.activeSceneName(), "MainMenu");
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

    testsupport::TempDir dir;
    kelkka::Game game{{.headless = true, .dataDir = dir.Path()}};
    platform::Engine& engine = game.engine();
};

using Panels = std::vector<std::string>;

TEST_F(MenuKeysTest, EnterRidesOnAndEscapeClosesThenAsksBeforeQuitting) {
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

TEST_F(MenuKeysTest, ASelectedControlTakesEnterItself) {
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
}

TEST_F(MenuKeysTest, TheGarageClosesItsShopThenGoesHomeOnEscapeAndRidesOnEnter) {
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
