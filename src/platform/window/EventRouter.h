// Where the window's events meet the game: keys go to the virtual input (or, while a field
// has the keyboard, edit it), the mouse, fingers and typed text to the user interface's
// pointers, closing the window to the engine. The window pumps SDL's queue through it, and
// so does a headless run that plays a script: both take the one path a player's hands do.
#pragma once

#include <glm/glm.hpp>

union SDL_Event;

namespace platform {

class Engine;
class PointerInput;
class VirtualInput;

// How the window's points become the game's screen pixels (from the lower left).
struct PointMapping {
    glm::vec2 screen{1.0f};  // the game's screen size in pixels
    glm::vec2 scale{1.0f};   // screen pixels per window point
};

class EventRouter {
public:
    explicit EventRouter(VirtualInput& input) : input_(input) {}

    void SetPointerInput(PointerInput* pointers) { pointers_ = pointers; }
    PointerInput* pointers() const { return pointers_; }

    // Routes one event; returns false for kinds it leaves to the caller (gamepads).
    bool Route(Engine& engine, const SDL_Event& e, const PointMapping& mapping);

private:
    void KeyDown(Engine& engine, const SDL_Event& e);
    void PointerEvent(const SDL_Event& e, const PointMapping& mapping);

    VirtualInput& input_;
    PointerInput* pointers_ = nullptr;
};

}  // namespace platform
