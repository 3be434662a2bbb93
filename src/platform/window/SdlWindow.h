// The desktop and phone shell: an SDL window, its event pump (keys, gamepads, touches and
// closing the window feed the engine) and frame pacing. Drawing is the renderer's.
#pragma once

#include <chrono>
#include <string>

#include "platform/core/EngineSystem.h"
#include "platform/window/EventQueue.h"
#include "platform/window/EventRouter.h"

struct SDL_Window;
struct SDL_Renderer;
struct _SDL_GameController;
union SDL_Event;

#include <glm/glm.hpp>

namespace platform {

class PointerInput;
class VirtualInput;

struct WindowOptions {
    std::string title = "Kelkka";
    int width = 1280;
    int height = 720;
    bool fullScreen = false;
    // The host sizes the window and owns full screen (a web page's canvas, which the page
    // fits to the browser's window): the game's resolution choices set only the screen it
    // draws, letterboxed into the window, and never resize the window or go full screen.
    bool sizedByHost = false;
};

class SdlWindow : public EngineSystem, public EventQueue {
public:
    // Throws std::runtime_error with SDL's message when no window can be made.
    SdlWindow(const WindowOptions& options, VirtualInput& input);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    int width() const;
    int height() const;
    void SetResolution(int width, int height, bool fullScreen);

    // Mouse, touches, typed text and editing keys go to `pointers` from now on.
    void SetPointerInput(PointerInput* pointers);

    // Events go to the input before it takes its edges, so add this system before it.
    void BeginFrame(Engine& engine) override;

    // The game's screen size reaches the window, and the window's size the screen. Call it
    // once as the window joins the engine: the screen then starts as the window opened, and
    // a size the first scene asks for before the first frame is a request like any other.
    void SyncScreen(Engine& engine);

    // Sleeps off what is left of the frame under the engine's frame-rate target and returns
    // the real length of the frame just ended, for the next Engine::Frame.
    double Pace(const Engine& engine);

    void Push(Engine& engine, SDL_Event& e) override;
    glm::vec2 WindowPoint(Engine& engine, const glm::vec2& screenPixel) const override;
    glm::vec2 FingerPoint(Engine& engine, const glm::vec2& screenPixel) const override;

private:
    void OpenGamepads();
    void FeedGamepadAxes();
    void ReleasePad();
    PointMapping Mapping(Engine& engine) const;
    void FollowTextInput();
    void PadNavigation(int button);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    _SDL_GameController* pad_ = nullptr;
    VirtualInput& input_;
    PointerInput* pointers_ = nullptr;
    EventRouter router_;
    glm::ivec3 syncedScreen_{-1};  // width, height, full screen as last agreed with the screen
    bool sizedByHost_ = false;
    bool textInput_ = false;
    int appliedVSync_ = -1;
    std::chrono::steady_clock::time_point frameStart_ = std::chrono::steady_clock::now();
};

}  // namespace platform
