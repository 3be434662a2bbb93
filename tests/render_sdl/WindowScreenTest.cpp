#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "app/Game.h"
#include "platform/core/Paths.h"
#include "platform/services/prefs/PrefsStore.h"
#include "platform/pointer/VirtualButton.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"
#include "support/TempDir.h"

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
    // A shot is the game's picture, without the bars the display's other shape leaves.
    const SurfacePtr shot = game.renderer()->Capture();
    ASSERT_TRUE(shot);
    EXPECT_NEAR(shot->w * 9.0, shot->h * 16.0, 16.0) << shot->w << "x" << shot->h;
}

kelkka::GameOptions DummyWindow() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    kelkka::GameOptions options;
    options.headless = false;
    options.window.width = 800;
    options.window.height = 600;
    return options;
}

// The first scene loads before the first frame; what it asks of the screen then still
// reaches the window.
TEST(WindowScreen, ARequestBeforeTheFirstFrameReachesTheWindow) {
    kelkka::Game game(DummyWindow());
    Screen& screen = Screen::Of(game.engine());
    EXPECT_EQ(screen.width(), 800);
    screen.SetResolution(1024, 768, false);
    game.Step(2);
    EXPECT_EQ(game.window()->width(), 1024);
    EXPECT_EQ(game.window()->height(), 768);
    EXPECT_EQ(screen.width(), 1024);
}

// Finger and mouse events from SDL reach the controls at the right place: SDL counts rows
// from the top, the screen from the bottom. Typing reaches a focused field and not the keys.
TEST(WindowScreen, TouchesClicksAndTypingGoFromTheWindowToTheControls) {
    kelkka::Game game(DummyWindow());
    Engine& engine = game.engine();
    game.Step(1);
    Object& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    auto place = [&](const char* name, float x, float y) -> Object& {
        Object& o = engine.CreateObject(name, &canvas.transform());
        auto* rect = o.AddComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = rect->pivot = {0.0f, 0.0f};
        rect->anchoredPosition = {x, y};
        rect->sizeDelta = {100.0f, 100.0f};
        return o;
    };
    // Lower right: the throttle; upper left: a name field.
    place("Throttle", 700, 0).AddComponent<VirtualButton>()->buttonName = "Accelerator";
    auto* field = place("Name", 0, 500).AddComponent<InputField>();

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 3;
    finger.tfinger.x = 0.95f;
    finger.tfinger.y = 0.95f;  // near the bottom
    SDL_PushEvent(&finger);
    game.Step(1);
    EXPECT_TRUE(game.input().GetButton("Accelerator"));
    finger.type = SDL_FINGERUP;
    SDL_PushEvent(&finger);
    game.Step(1);
    EXPECT_FALSE(game.input().GetButton("Accelerator"));

    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 50;
    click.button.y = 50;  // near the top
    SDL_PushEvent(&click);
    click.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&click);
    game.Step(1);
    ASSERT_TRUE(field->isFocused());

    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    SDL_strlcpy(typed.text.text, "w", sizeof(typed.text.text));
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_w;
    SDL_PushEvent(&key);
    SDL_PushEvent(&typed);
    game.Step(2);
    EXPECT_EQ(field->text(), "w");
    EXPECT_FALSE(game.input().GetButton("Accelerator"));  // "w" is also the throttle key
}

}  // namespace

// F11 and Alt+Enter switch full screen on and off, and the player's choice outlasts the
// full-screen requests that scenes make as they start.
TEST(WindowScreen, F11AndAltEnterToggleFullScreenForTheRun) {
    kelkka::Game game(DummyWindow());
    Screen& screen = Screen::Of(game.engine());
    screen.SetResolution(1280, 720, true);  // as a scene applies the stored resolution
    game.Step(2);
    ASSERT_TRUE(screen.fullScreen());
    auto windowFull = [&] {
        return (SDL_GetWindowFlags(game.window()->window()) & SDL_WINDOW_FULLSCREEN) != 0;
    };
    ASSERT_TRUE(windowFull());

    auto press = [&](SDL_Keycode key, Uint16 mod) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
        e.type = SDL_KEYUP;
        SDL_PushEvent(&e);
        game.Step(2);
    };
    press(SDLK_F11, KMOD_NONE);
    EXPECT_FALSE(screen.fullScreen());
    EXPECT_FALSE(windowFull());
    press(SDLK_RETURN, KMOD_LALT);
    EXPECT_TRUE(screen.fullScreen());
    EXPECT_TRUE(windowFull());
    EXPECT_FALSE(game.input().GetButton("Accelerator"));
    press(SDLK_RETURN, KMOD_RALT);
    EXPECT_FALSE(screen.fullScreen());

    // The next scene asks for its full-screen resolution: the size changes, the window stays.
    screen.SetResolution(900, 506, true);
    game.Step(2);
    EXPECT_FALSE(screen.fullScreen());
    EXPECT_FALSE(windowFull());
    EXPECT_EQ(game.window()->width(), screen.width());

    press(SDLK_RETURN, KMOD_NONE);  // Return alone is no toggle
    EXPECT_FALSE(screen.fullScreen());
}

// A gamepad that SDL's game-controller mapping knows (here a virtual one) works without
// set-up when it is plugged in while the game runs: a face button throttles, the stick
// tilts; pulled out, it lets go of everything it held.
TEST(WindowScreen, AGamepadPluggedInWhileRunningDrivesAndLetsGoWhenPulledOut) {
    // The dummy window never has the focus, and SDL keeps a pad's input from an unfocused
    // game unless told otherwise.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    kelkka::Game game(DummyWindow());
    game.Step(2);
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    game.Step(2);
    ASSERT_TRUE(SDL_IsGameController(index));
    SDL_Joystick* pad = SDL_JoystickOpen(index);
    ASSERT_NE(pad, nullptr) << SDL_GetError();

    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -32000);
    game.Step(2);
    EXPECT_TRUE(game.input().GetButton("Accelerator"));
    EXPECT_EQ(game.input().GetAxisRaw("Horizontal"), -1.0f);

    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(index);
    game.Step(2);
    EXPECT_FALSE(game.input().GetButton("Accelerator"));
    EXPECT_EQ(game.input().GetAxisRaw("Horizontal"), 0.0f);
}

// A player's start opens the window as the stored resolution choice will have it, so that
// no frame is drawn into a window on its way to full screen.
TEST(WindowScreen, APlayersStartOpensAsTheStoredChoiceWantsIt) {
    const struct {
        std::optional<int> stored;
        bool fullScreen;
    } cases[] = {{std::nullopt, true}, {0, true}, {2, true}, {7, false}};
    for (const auto& c : cases) {
        testsupport::TempDir dir;
        platform::SetPlayerDataDir(dir.Path());
        platform::SetActivePrefsStore(nullptr);
        if (c.stored) savedstate::SPrefs::SetInt(savedstate::keys::Resolution, *c.stored);
        kelkka::GameOptions options = DummyWindow();
        options.dataDir = dir.Path();
        options.windowAsStored = true;
        kelkka::Game game(options);
        // Before any frame: the screen starts as the window opened.
        EXPECT_EQ(Screen::Of(game.engine()).fullScreen(), c.fullScreen) << c.stored.value_or(-1);
    }
    platform::SetActivePrefsStore(nullptr);
}
