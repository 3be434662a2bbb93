// The game's short sounds: pickups, shop answers, menu clicks and the screenshot shutter.
#pragma once

#include "tools/soundgen/Synth.h"

namespace soundgen {

Samples Coin();
Samples Purchase();
Samples Refusal();
Samples Click();
Samples CameraShutter();

}  // namespace soundgen
