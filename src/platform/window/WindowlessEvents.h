// SDL's event queue without a window, for a headless run that plays a script: the events
// the script pushes are pumped and routed each frame exactly as the window does with its
// own, so a headless session takes the same path as a player at a keyboard.
#pragma once

#include "platform/core/EngineSystem.h"
#include "platform/window/EventQueue.h"
#include "platform/window/EventRouter.h"

namespace platform {

class WindowlessEvents : public EngineSystem, public EventQueue {
public:
    // Starts SDL's events and keyboard on the dummy video driver; throws std::runtime_error
    // with SDL's message when it cannot.
    explicit WindowlessEvents(VirtualInput& input);
    ~WindowlessEvents() override;
    WindowlessEvents(const WindowlessEvents&) = delete;
    WindowlessEvents& operator=(const WindowlessEvents&) = delete;

    void SetPointerInput(PointerInput* pointers) { router_.SetPointerInput(pointers); }

    // Add it where the window would be: before the pointers and the virtual input.
    void BeginFrame(Engine& engine) override;

    void Push(Engine& engine, SDL_Event& e) override;
    glm::vec2 WindowPoint(Engine& engine, const glm::vec2& screenPixel) const override;
    glm::vec2 FingerPoint(Engine& engine, const glm::vec2& screenPixel) const override;

private:
    EventRouter router_;
};

}  // namespace platform
