// A race scene applies the player's resolution choice and shows the course at 16:9, with
// bars on a screen of another shape; a screenshot keeps the size it was asked for.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include "app/Game.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/services/prefs/PrefsStore.h"
#include "savedstate/SPrefs.h"
#include "support/TempDir.h"

namespace {

class RaceScreenTest : public ::testing::Test {
protected:
    // The active store is shared by the whole process, so it is cleared instead of being left for
    // the next test.
    void TearDown() override { platform::SetActivePrefsStore(nullptr); }
    testsupport::TempDir dir;
};

TEST_F(RaceScreenTest, TheStoredChoiceSetsTheScreenFullScreen) {
    kelkka::Game game({.headless = true, .dataDir = dir.Path()});
    // The choice is saved after the game exists, which sets up the store, and before the scene
    // loads, which applies it.
    savedstate::SPrefs::SetInt("Resolution", 1);
    game.LoadScene("Level0");
    game.Step(1);
    const platform::Screen& screen = platform::Screen::Of(game.engine());
    EXPECT_EQ(screen.width(), 1280);
    EXPECT_EQ(screen.height(), 720);
    EXPECT_TRUE(screen.fullScreen());
    const platform::Camera* camera = platform::Camera::main(game.engine());
    ASSERT_NE(camera, nullptr);
    // 1280 by 720 is already 16:9, so the course fills the whole height and width and no bars are
    // needed.
    EXPECT_FLOAT_EQ(camera->rect.w, 1.0f);
    EXPECT_FLOAT_EQ(camera->rect.z, 1.0f);
}

TEST_F(RaceScreenTest, AScreenshotKeepsItsSizeWithTheCourseLetterboxed) {
    kelkka::GameOptions options{.headless = true, .dataDir = dir.Path(), .offscreen = true};
    options.window.width = 1024;
    options.window.height = 768;
    kelkka::Game game(options);
    // This choice would call for another screen size; the offscreen window must keep its 1024 by
    // 768 regardless.
    savedstate::SPrefs::SetInt("Resolution", 2);
    game.LoadScene("Level0");
    game.Step(2);
    const platform::Camera* camera = platform::Camera::main(game.engine());
    ASSERT_NE(camera, nullptr);
    // At 1024 wide, 16:9 needs 576 of the 768 rows, a height of 0.75. The remaining 0.25 is split
    // into two bars of 0.125.
    EXPECT_FLOAT_EQ(camera->rect.y, 0.125f);
    EXPECT_FLOAT_EQ(camera->rect.w, 0.75f);

    const testsupport::TempDir shots;
    const auto file = shots.Path() / "race.png";
    ASSERT_TRUE(game.renderer()->SaveScreenshot(file));
    SDL_Surface* shot = IMG_Load(file.c_str());
    ASSERT_NE(shot, nullptr);
    // The picture includes the bars, so it is 768 high and not 576.
    EXPECT_EQ(shot->w, 1024);
    EXPECT_EQ(shot->h, 768);
    SDL_FreeSurface(shot);
}

}  // namespace
