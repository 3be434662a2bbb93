// A press and release on the centre of a user-interface element, as a tap or a click: the
// path a player's pointer takes, one frame each.
#pragma once

#include <glm/glm.hpp>

#include "app/Game.h"
#include "platform/core/Object.h"
#include "platform/pointer/PointerInput.h"
#include "platform/ui/RectTransform.h"

namespace testsupport {

inline void Tap(kelkka::Game& game, const platform::Object& element) {
    const glm::vec4 r = element.GetComponent<platform::RectTransform>()->screenRect();
    const glm::vec2 centre(r.x + r.z / 2, r.y + r.w / 2);
    game.pointers().PointerDown(platform::PointerInput::kMouse, centre);
    game.Step(1);
    game.pointers().PointerUp(platform::PointerInput::kMouse, centre);
    game.Step(1);
}

}  // namespace testsupport
