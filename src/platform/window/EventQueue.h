// The queue a window's events arrive in, for synthetic events (a played script): pushed
// events are pumped and routed with the real ones at the start of the next frame.
#pragma once

#include <glm/glm.hpp>

union SDL_Event;

namespace platform {

class Engine;

class EventQueue {
public:
    virtual ~EventQueue() = default;
    // Addresses the event to this queue's window (its id) and pushes it.
    virtual void Push(Engine& engine, SDL_Event& e) = 0;
    // The window point, as SDL reports mouse positions, of a screen pixel (from the lower
    // left): the inverse of what the router does with a mouse event.
    virtual glm::vec2 WindowPoint(Engine& engine, const glm::vec2& screenPixel) const = 0;
    // Where SDL reports a finger on that screen pixel: shares of the window from its upper
    // left (a letterboxed picture leaves bars that are window too).
    virtual glm::vec2 FingerPoint(Engine& engine, const glm::vec2& screenPixel) const = 0;
};

}  // namespace platform
