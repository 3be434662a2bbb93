// Where a moved touch control may rest: under the head-up display, off the bar of the
// move mode's buttons and off the other controls, so a thumb never covers a read-out, lands
// on "Done" or presses two controls at once.
#pragma once

#include <span>

#include <glm/glm.hpp>

#include "platform/pointer/TouchPlacement.h"

namespace kelkka {

// All in canvas units from the lower left; `bar` and `others` (the other controls) are x, y,
// width, height. The control is first kept on the screen and under `hudBottom`, then, if it
// lies over the bar or another control, moved the shortest way off one of them that stays in
// that area and clear of all (down below the bar when no way does).
platform::TouchPlacement KeepClear(platform::TouchPlacement placement, glm::vec2 screen, float hudBottom,
                                   glm::vec4 bar, std::span<const glm::vec4> others = {});

}  // namespace kelkka
