#include "platform/window/EventRouter.h"

#include <SDL.h>

#include "platform/core/Engine.h"
#include "platform/input/VirtualInput.h"
#include "platform/pointer/PointerInput.h"
#include "platform/render/Screen.h"
#include "platform/window/KeyNames.h"

namespace platform {

void EventRouter::PointerEvent(const SDL_Event& e, const PointMapping& mapping) {
    const float w = mapping.screen.x;
    const float h = mapping.screen.y;
    switch (e.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Fingers come as fractions of the drawing area; ids are SDL's finger ids.
            const glm::vec2 p(e.tfinger.x * w, h - e.tfinger.y * h);
            const int id = static_cast<int>(e.tfinger.fingerId & 0x7fffffff);
            // A browser makes its touch screen known only at the first touch (SDL counts
            // no touch device before), so a finger down is what tells: the next race shows
            // its on-screen controls.
            if (e.type == SDL_FINGERDOWN) {
                pointers_->SetTouchScreen(true);
                pointers_->PointerDown(id, p);
            }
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
            const glm::vec2 p(static_cast<float>(x) * mapping.scale.x,
                              h - static_cast<float>(y) * mapping.scale.y);
            if (e.type == SDL_MOUSEBUTTONDOWN) pointers_->PointerDown(PointerInput::kMouse, p);
            if (e.type == SDL_MOUSEMOTION) pointers_->PointerMove(PointerInput::kMouse, p);
            if (e.type == SDL_MOUSEBUTTONUP) pointers_->PointerUp(PointerInput::kMouse, p);
            break;
        }
        default: break;
    }
}

void EventRouter::KeyDown(Engine& engine, const SDL_Event& e) {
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

bool EventRouter::Route(Engine& engine, const SDL_Event& e, const PointMapping& mapping) {
    switch (e.type) {
        case SDL_QUIT: engine.Quit(); return true;
        case SDL_KEYDOWN: KeyDown(engine, e); return true;
        case SDL_KEYUP: input_.SetKey(KeyName(e.key.keysym.sym), false); return true;
        case SDL_TEXTINPUT:
            if (pointers_) pointers_->TextInput(e.text.text);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            if (pointers_) PointerEvent(e, mapping);
            return true;
        case SDL_WINDOWEVENT:
            // A window that loses focus would otherwise keep a held key held forever.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input_.ReleaseAll();
            return true;
        default: return false;
    }
}

}  // namespace platform
