/*
 * Feeds the router from SDL's queue on the dummy video driver. Push adds events to the queue, and
 * BeginFrame drains it into the router, mapped to the screen's size at that moment. WindowPoint
 * and FingerPoint turn screen pixels, counted from the bottom, into the coordinates such events
 * carry.
 */
#include "platform/window/WindowlessEvents.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/Screen.h"

namespace platform {

WindowlessEvents::WindowlessEvents(VirtualInput& input) : router_(input) {
    // Set before the subsystem starts, because SDL picks its video driver then.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw std::runtime_error(std::string("cannot start SDL's events: ") + SDL_GetError());
    }
}

WindowlessEvents::~WindowlessEvents() { SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS); }

void WindowlessEvents::Push(Engine& /*engine*/, SDL_Event& e) {
    e.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&e);
}

glm::vec2 WindowlessEvents::WindowPoint(Engine& engine, const glm::vec2& screenPixel) const {
    // No window: its points are the screen's pixels, from the top left.
    return {screenPixel.x, static_cast<float>(Screen::Of(engine).height()) - screenPixel.y};
}

glm::vec2 WindowlessEvents::FingerPoint(Engine& engine, const glm::vec2& screenPixel) const {
    const Screen& screen = Screen::Of(engine);
    // Fractions of the screen, as SDL reports touches: on a 1280 x 720 screen, pixel (320, 540)
    // becomes (320, 180), then (0.25, 0.25).
    return WindowPoint(engine, screenPixel) /
           glm::vec2(static_cast<float>(screen.width()), static_cast<float>(screen.height()));
}

void WindowlessEvents::BeginFrame(Engine& engine) {
    const Screen& screen = Screen::Of(engine);
    const PointMapping mapping{{static_cast<float>(screen.width()), static_cast<float>(screen.height())},
                               {1.0f, 1.0f}};
    SDL_Event e;
    while (SDL_PollEvent(&e)) router_.Route(engine, e, mapping);
}

}  // namespace platform
