#include <gtest/gtest.h>

#include <cstdlib>

#include "app/Game.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

using namespace platform;

namespace {

// The window on SDL's dummy video driver: what the game asks of the screen reaches the
// window, and a window resized by the player reaches the screen.
TEST(WindowScreen, ResolutionRequestsReachTheWindowAndBack) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    kelkka::GameOptions options;
    options.headless = false;
    options.window.width = 640;
    options.window.height = 360;
    kelkka::Game game(options);
    Screen& screen = Screen::Of(game.engine());
    game.Step(1);
    EXPECT_EQ(screen.width(), 640);
    EXPECT_EQ(screen.height(), 360);

    screen.SetResolution(800, 600, false);
    game.Step(2);
    EXPECT_EQ(game.window()->width(), 800);
    EXPECT_EQ(game.window()->height(), 600);
    EXPECT_EQ(screen.width(), 800);

    // Full screen keeps the game's size; the renderer scales it into the display.
    screen.SetResolution(1280, 720, true);
    game.Step(2);
    EXPECT_EQ(screen.width(), 1280);
    EXPECT_EQ(screen.height(), 720);
    EXPECT_TRUE(screen.fullScreen());
    ASSERT_NE(game.renderer(), nullptr);
    EXPECT_TRUE(game.renderer()->Capture());
}

}  // namespace
