#include "platform/window/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/VirtualInput.h"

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
    if (!fullScreen) SDL_SetWindowSize(window_, width, height);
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

void SdlWindow::BeginFrame(Engine& engine) {
    if (engine.time().vSyncCount() != appliedVSync_) {
        appliedVSync_ = engine.time().vSyncCount();
        SDL_RenderSetVSync(renderer_, appliedVSync_ > 0 ? 1 : 0);
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: engine.Quit(); break;
            case SDL_KEYDOWN:
                if (!e.key.repeat) input_.SetKey(KeyName(e.key.keysym.sym), true);
                break;
            case SDL_KEYUP: input_.SetKey(KeyName(e.key.keysym.sym), false); break;
            case SDL_CONTROLLERBUTTONDOWN:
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
