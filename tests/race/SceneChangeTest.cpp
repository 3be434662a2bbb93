// Moving between scenes: the fade that starts the chosen course, the loader, and quitting.
#include <gtest/gtest.h>

#include "app/Game.h"
#include "platform/render/Animator.h"
#include "platform/services/prefs/PrefsStore.h"
#include "platform/ui/Image.h"
#include "race/LoadLevel.h"
#include "race/Quit.h"
#include "race/SceneChanger.h"
#include "savedstate/SPrefs.h"
#include "support/TempDir.h"

namespace {

class SceneChangeTest : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so the store is closed while its folder
    // still exists.
    void TearDown() override { platform::SetActivePrefsStore(nullptr); }
    // The order of these members matters: the game takes the folder's path and the engine
    // reference points into the game, and destruction runs in reverse.
    testsupport::TempDir dir;
    kelkka::Game game{{.headless = true, .dataDir = dir.Path()}};
    platform::Engine& engine = game.engine();
};

TEST_F(SceneChangeTest, TheFadeLoadsTheSelectedCourseOnlyOnceTheScreenIsDark) {
    const struct {
        int selected;  // -1: nothing stored
        const char* scene;
    } cases[] = {{2, "Level2"}, {-1, "Level0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        game.LoadScene("Crew");
        if (c.selected >= 0) savedstate::SPrefs::SetInt("SelectedLevel", c.selected);
        platform::Object& fade = engine.CreateObject("Fade");
        auto* animator = fade.AddComponent<platform::Animator>();
        auto* image = fade.AddComponent<platform::Image>();
        // Starts transparent; the test sets the alpha by hand from here on, in place of a fade
        // animation.
        image->color.a = 0.0f;
        auto* changer = fade.AddComponent<kelkka::SceneChanger>();
        changer->Anim = animator;
        changer->Img = image;
        game.Step(1);

        changer->Scene2();
        EXPECT_TRUE(animator->GetBool("Fade"));
        // Just short of opaque: three more frames must leave the scene alone, so nearly dark is
        // not enough.
        image->color.a = 0.999f;
        game.Step(3);
        EXPECT_EQ(engine.activeSceneName(), "Crew");
        // The wait is checked on every frame, even with the scene's time frozen.
        engine.time().SetTimeScale(0.0f);
        image->color.a = 1.0f;
        game.Step(2);
        EXPECT_EQ(engine.activeSceneName(), c.scene);
        engine.time().SetTimeScale(1.0f);
        // The next case shares this store: without the wipe its -1 would still find the 2 saved
        // here and load Level2 instead of Level0.
        savedstate::SPrefs::DeleteAll();
    }
}

TEST_F(SceneChangeTest, TheLoaderAsksForTheMainMenuAndLoadsANamedScene) {
    game.LoadScene("Crew");
    // No frame runs between this call and the check, so the named scene has to be active as soon
    // as the call returns.
    engine.CreateObject("Loader").AddComponent<kelkka::LoadLevel>()->LoadMainMenu("Level1");
    EXPECT_EQ(engine.activeSceneName(), "Level1");

    // Its start loads the main menu.
    engine.CreateObject("Loader").AddComponent<kelkka::LoadLevel>();
    game.Step(1);
    EXPECT_EQ(engine.activeSceneName(), "MainMenu");
}

TEST_F(SceneChangeTest, QuitClosesOnTheQuitButtonsReleaseAPressOrACall) {
    game.LoadScene("Crew");
    engine.CreateObject("Quit").AddComponent<kelkka::Quit>();
    game.Step(1);
    // The press and the release get a frame each, so the check between them can show that only the
    // release quits.
    game.input().SetKey("escape", true);
    game.Step(1);
    EXPECT_FALSE(engine.quitRequested()) << "a press alone quits nothing";
    game.input().SetKey("escape", false);
    game.Step(1);
    EXPECT_TRUE(engine.quitRequested());

    for (auto close : {&kelkka::Quit::QuitProgram, &kelkka::Quit::OnMouseDown}) {
        // The fixture's game already has its quit request set, so each direct call gets a new
        // game, where a true result can only come from that call.
        kelkka::Game other{{.headless = true, .dataDir = dir.Path()}};
        auto* q = other.engine().CreateObject("Quit").AddComponent<kelkka::Quit>();
        (q->*close)();
        EXPECT_TRUE(other.engine().quitRequested());
    }
}

}  // namespace
