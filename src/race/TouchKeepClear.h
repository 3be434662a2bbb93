// Where a moved touch control may rest: under the head-up display and off the bar of the
// move mode's buttons, so a thumb never covers a read-out nor lands on "Done".
#pragma once

#include <glm/glm.hpp>

#include "platform/pointer/TouchPlacement.h"

namespace kelkka {

// All in canvas units from the lower left; `bar` is x, y, width, height. The control is
// first kept on the screen and under `hudBottom`, then, if it lies over the bar, moved the
// shortest way off it that stays in that area (down below the bar when no way does).
platform::TouchPlacement KeepClear(platform::TouchPlacement placement, glm::vec2 screen, float hudBottom,
                                   glm::vec4 bar);

}  // namespace kelkka
