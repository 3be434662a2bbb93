#include "platform/window/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/VirtualInput.h"
#include "platform/pointer/PointerInput.h"
#include "platform/render/Screen.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"

namespace platform {

std::string KeyName(int sdlKeycode) {
    std::string name = SDL_GetKeyName(static_cast<SDL_Keycode>(sdlKeycode));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

SdlWindow::SdlWindow(const WindowOptions& options, VirtualInput& input) : input_(input) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        throw std::runtime_error(std::string("cannot start SDL: ") + SDL_GetError());
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        throw std::runtime_error(std::string("cannot make a renderer: ") + SDL_GetError());
    }
    OpenGamepads();
    // Desktops start with text input on; phones would show their keyboard. Only a focused
    // input field turns it on.
    SDL_StopTextInput();
}

SdlWindow::~SdlWindow() {
    if (pad_) SDL_GameControllerClose(pad_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

int SdlWindow::width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlWindow::height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void SdlWindow::SetResolution(int width, int height, bool fullScreen) {
    SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (fullScreen) return;
    // A window larger than the display's usable area would have its frame off the screen
    // (the 1080p choice on a 1080p display with a panel): it gets three quarters instead.
    SDL_Rect display{};
    const int index = SDL_GetWindowDisplayIndex(window_);
    if (index >= 0 && SDL_GetDisplayUsableBounds(index, &display) == 0 && display.w > 0 &&
        display.h > 0 && (width > display.w || height > display.h)) {
        const double scale = std::min(0.75 * display.w / width, 0.75 * display.h / height);
        width = static_cast<int>(width * scale);
        height = static_cast<int>(height * scale);
        SDL_SetWindowSize(window_, width, height);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        return;
    }
    SDL_SetWindowSize(window_, width, height);
}

void SdlWindow::SetPointerInput(PointerInput* pointers) {
    pointers_ = pointers;
    if (pointers_) pointers_->SetTouchScreen(SDL_GetNumTouchDevices() > 0);
}

void SdlWindow::OpenGamepads() {
    for (int i = 0; i < SDL_NumJoysticks() && !pad_; ++i) {
        if (SDL_IsGameController(i)) pad_ = SDL_GameControllerOpen(i);
    }
}

namespace {
// Gamepads feed the input as keys named "pad_" + SDL's button name, so the same map
// binds keyboards and pads; analogue sticks and triggers become keys past half travel.
constexpr Sint16 kHalfTravel = 16384;
}  // namespace

void SdlWindow::FeedGamepadAxes() {
    if (!pad_) return;
    const Sint16 x = SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX);
    input_.SetKey("pad_leftx-", x < -kHalfTravel);
    input_.SetKey("pad_leftx+", x > kHalfTravel);
    input_.SetKey("pad_righttrigger",
                  SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > kHalfTravel);
    input_.SetKey("pad_lefttrigger",
                  SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > kHalfTravel);
}

void SdlWindow::SyncScreen(Engine& engine) {
    Screen& screen = Screen::Of(engine);
    const glm::ivec3 asked(screen.width(), screen.height(), screen.fullScreen() ? 1 : 0);
    if (syncedScreen_.x < 0) {
        // The screen starts as the window opened.
        const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
        screen.SetResolution(width(), height(), full);
    } else if (asked != syncedScreen_) {
        // The game asked for a size. Full screen keeps it and the renderer scales it to the
        // display; a window takes it as its size, in the display's own pixels.
        SetResolution(asked.x, asked.y, asked.z != 0);
        if (asked.z == 0) screen.SetResolution(width(), height(), false);
    } else if (asked.z == 0 && (width() != asked.x || height() != asked.y)) {
        // The player resized the window.
        screen.SetResolution(width(), height(), false);
    }
    syncedScreen_ = glm::ivec3(screen.width(), screen.height(), screen.fullScreen() ? 1 : 0);
}

void SdlWindow::PointerEvent(const SDL_Event& e, int screenWidth, int screenHeight) {
    const auto w = static_cast<float>(screenWidth);
    const auto h = static_cast<float>(screenHeight);
    switch (e.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Fingers come as fractions of the drawing area; ids are SDL's finger ids.
            const glm::vec2 p(e.tfinger.x * w, h - e.tfinger.y * h);
            const int id = static_cast<int>(e.tfinger.fingerId & 0x7fffffff);
            if (e.type == SDL_FINGERDOWN) pointers_->PointerDown(id, p);
            if (e.type == SDL_FINGERMOTION) pointers_->PointerMove(id, p);
            if (e.type == SDL_FINGERUP) pointers_->PointerUp(id, p);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: {
            // Touches also arrive as mouse events; they are already handled as fingers.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            if (e.type != SDL_MOUSEMOTION && e.button.button != SDL_BUTTON_LEFT) break;
            const int x = e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x;
            const int y = e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y;
            // With a logical size SDL has already scaled the mouse to the game's pixels;
            // otherwise window points become drawing pixels (high-DPI screens).
            int lw = 0, lh = 0;
            SDL_RenderGetLogicalSize(renderer_, &lw, &lh);
            float sx = 1.0f, sy = 1.0f;
            if (lw == 0) {
                int ww = 1, wh = 1;
                SDL_GetWindowSize(window_, &ww, &wh);
                sx = w / static_cast<float>(std::max(ww, 1));
                sy = h / static_cast<float>(std::max(wh, 1));
            }
            const glm::vec2 p(static_cast<float>(x) * sx, h - static_cast<float>(y) * sy);
            if (e.type == SDL_MOUSEBUTTONDOWN) pointers_->PointerDown(PointerInput::kMouse, p);
            if (e.type == SDL_MOUSEMOTION) pointers_->PointerMove(PointerInput::kMouse, p);
            if (e.type == SDL_MOUSEBUTTONUP) pointers_->PointerUp(PointerInput::kMouse, p);
            break;
        }
        default: break;
    }
}

void SdlWindow::KeyDown(Engine& engine, const SDL_Event& e) {
    const SDL_Keycode key = e.key.keysym.sym;
    // F11 and Alt+Enter switch between full screen and a window, whatever has the keyboard.
    const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
    if (key == SDLK_F11 || (enter && (e.key.keysym.mod & KMOD_ALT) != 0)) {
        if (!e.key.repeat) Screen::Of(engine).ToggleFullScreen();
        return;
    }
    if (pointers_ && key == SDLK_TAB) {
        pointers_->Edit((e.key.keysym.mod & KMOD_SHIFT) ? EditKey::Previous : EditKey::Next);
    }
    // Return activates the control the keyboard selected; while typing it ends the edit.
    if (pointers_ && !pointers_->wantsText() && pointers_->selected() &&
        (key == SDLK_RETURN || key == SDLK_KP_ENTER)) {
        pointers_->Edit(EditKey::Return);
    }
    // While a field has the keyboard, typing edits it and does not drive the sled.
    if (pointers_ && pointers_->wantsText()) {
        switch (key) {
            case SDLK_BACKSPACE: pointers_->Edit(EditKey::Backspace); break;
            case SDLK_DELETE: pointers_->Edit(EditKey::Delete); break;
            case SDLK_LEFT: pointers_->Edit(EditKey::Left); break;
            case SDLK_RIGHT: pointers_->Edit(EditKey::Right); break;
            case SDLK_HOME: pointers_->Edit(EditKey::Home); break;
            case SDLK_END: pointers_->Edit(EditKey::End); break;
            case SDLK_RETURN:
            case SDLK_KP_ENTER: pointers_->Edit(EditKey::Return); break;
            case SDLK_ESCAPE: pointers_->Edit(EditKey::Escape); break;
            default: break;
        }
        return;
    }
    if (!e.key.repeat) input_.SetKey(KeyName(key), true);
}

// The pad walks the interface's controls and presses the selected one; its buttons also
// reach the virtual input as keys.
void SdlWindow::PadNavigation(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: pointers_->Edit(EditKey::Next); break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: pointers_->Edit(EditKey::Previous); break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: pointers_->Edit(EditKey::Left); break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: pointers_->Edit(EditKey::Right); break;
        case SDL_CONTROLLER_BUTTON_A:
            if (pointers_->selected()) pointers_->Edit(EditKey::Return);
            break;
        default: break;
    }
}

void SdlWindow::FollowTextInput() {
    const bool wanted = pointers_ && pointers_->wantsText();
    if (wanted == textInput_) return;
    textInput_ = wanted;
    if (!wanted) {
        SDL_StopTextInput();
        return;
    }
    // The on-screen keyboard and input methods place themselves by the field.
    if (const auto* rect = pointers_->focusedField()->GetComponent<RectTransform>()) {
        const glm::vec4 r = rect->screenRect();
        SDL_Rect at{static_cast<int>(r.x), height() - static_cast<int>(r.y + r.w), static_cast<int>(r.z),
                    static_cast<int>(r.w)};
        SDL_SetTextInputRect(&at);
    }
    SDL_StartTextInput();
}

void SdlWindow::BeginFrame(Engine& engine) {
    if (engine.time().vSyncCount() != appliedVSync_) {
        appliedVSync_ = engine.time().vSyncCount();
        SDL_RenderSetVSync(renderer_, appliedVSync_ > 0 ? 1 : 0);
    }
    SyncScreen(engine);
    FollowTextInput();
    const Screen& screen = Screen::Of(engine);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: engine.Quit(); break;
            case SDL_KEYDOWN: KeyDown(engine, e); break;
            case SDL_TEXTINPUT:
                if (pointers_) pointers_->TextInput(e.text.text);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION:
                if (pointers_) PointerEvent(e, screen.width(), screen.height());
                break;
            case SDL_KEYUP: input_.SetKey(KeyName(e.key.keysym.sym), false); break;
            case SDL_CONTROLLERBUTTONDOWN:
                if (pointers_) PadNavigation(e.cbutton.button);
                [[fallthrough]];
            case SDL_CONTROLLERBUTTONUP:
                input_.SetKey(std::string("pad_") +
                                  SDL_GameControllerGetStringForButton(
                                      static_cast<SDL_GameControllerButton>(e.cbutton.button)),
                              e.type == SDL_CONTROLLERBUTTONDOWN);
                break;
            case SDL_CONTROLLERDEVICEADDED:
                if (!pad_) OpenGamepads();
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (pad_ && e.cdevice.which ==
                                SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_))) {
                    SDL_GameControllerClose(pad_);
                    pad_ = nullptr;
                }
                break;
            case SDL_WINDOWEVENT:
                // A window that loses focus would otherwise keep a held key held forever.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input_.ReleaseAll();
                break;
            default: break;
        }
    }
    FeedGamepadAxes();
}

double SdlWindow::Pace(const Engine& engine) {
    using clock = std::chrono::steady_clock;
    const int fps = engine.time().targetFrameRate();
    if (fps > 0 && engine.time().vSyncCount() == 0) {
        const auto budget = std::chrono::duration<double>(1.0 / fps);
        const auto spent = clock::now() - frameStart_;
        if (spent < budget) std::this_thread::sleep_for(budget - spent);
    }
    const auto now = clock::now();
    const double length = std::chrono::duration<double>(now - frameStart_).count();
    frameStart_ = now;
    return length;
}

}  // namespace platform
