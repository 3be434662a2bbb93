#include "platform/window/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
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

SdlWindow::SdlWindow(const WindowOptions& options, VirtualInput& input)
    : input_(input), router_(input), sizedByHost_(options.sizedByHost) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        throw std::runtime_error(std::string("cannot start SDL: ") + SDL_GetError());
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    // SDL's software renderer presents through the window's framebuffer, which SDL would
    // otherwise put on a texture of an accelerated renderer: without a GPU (Mesa's llvmpipe)
    // that costs a full-screen upload and textured quad every frame, about as much as the
    // frame's own drawing. The system's own framebuffer (X11's shared-memory image) is a
    // copy. An SDL_FRAMEBUFFER_ACCELERATION set in the environment still wins.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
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
    // In a page, SDL's full screen would size the canvas to the whole display and leave the
    // page's layout: the game drew into a corner of the canvas.
    if (sizedByHost_) return;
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
    router_.SetPointerInput(pointers);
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

// A pad pulled out mid-race lets go of whatever it held: no throttle stuck on.
void SdlWindow::ReleasePad() {
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
        if (const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(b))) {
            input_.SetKey(std::string("pad_") + name, false);
        }
    }
    for (const char* key : {"pad_leftx-", "pad_leftx+", "pad_righttrigger", "pad_lefttrigger"}) {
        input_.SetKey(key, false);
    }
}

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

PointMapping SdlWindow::Mapping(Engine& engine) const {
    const Screen& screen = Screen::Of(engine);
    PointMapping m;
    m.screen = glm::vec2(static_cast<float>(screen.width()), static_cast<float>(screen.height()));
    // With a logical size SDL has already scaled the mouse to the game's pixels; otherwise
    // window points become drawing pixels (high-DPI screens).
    int lw = 0, lh = 0;
    SDL_RenderGetLogicalSize(renderer_, &lw, &lh);
    if (lw == 0) {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        m.scale = m.screen / glm::vec2(static_cast<float>(std::max(ww, 1)), static_cast<float>(std::max(wh, 1)));
    }
    return m;
}

void SdlWindow::Push(Engine& /*engine*/, SDL_Event& e) {
    // Addressed to this window, so SDL's renderer maps its mouse points as it does a real
    // mouse's.
    const Uint32 id = SDL_GetWindowID(window_);
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: e.key.windowID = id; break;
        case SDL_TEXTINPUT: e.text.windowID = id; break;
        case SDL_MOUSEMOTION: e.motion.windowID = id; break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: e.button.windowID = id; break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: e.tfinger.windowID = id; break;
        default: break;
    }
    e.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&e);
}

glm::vec2 SdlWindow::WindowPoint(Engine& engine, const glm::vec2& screenPixel) const {
    const PointMapping m = Mapping(engine);
    const float x = screenPixel.x;
    const float y = m.screen.y - screenPixel.y;
    int lw = 0, lh = 0;
    SDL_RenderGetLogicalSize(renderer_, &lw, &lh);
    if (lw != 0) {
        int wx = 0, wy = 0;
        SDL_RenderLogicalToWindow(renderer_, x, y, &wx, &wy);
        return {static_cast<float>(wx), static_cast<float>(wy)};
    }
    return {x / m.scale.x, y / m.scale.y};
}

glm::vec2 SdlWindow::FingerPoint(Engine& engine, const glm::vec2& screenPixel) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return WindowPoint(engine, screenPixel) / glm::vec2(static_cast<float>(w), static_cast<float>(h));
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
    const PointMapping mapping = Mapping(engine);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (router_.Route(engine, e, mapping)) continue;
        switch (e.type) {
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
                    ReleasePad();
                    OpenGamepads();  // another one still plugged in takes over
                }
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
