#include "sled/effects/SledLightRules.h"

namespace kelkka {

std::optional<LightSetting> JarruvaloStep(const platform::PedalState& brake, float velocity) {
    std::optional<LightSetting> setting;
    if (brake.pressed && velocity > 0.0f) setting = kJarruvaloJarruttaa;
    // After the press, so a tap within one frame leaves the light at rest.
    if (brake.released) setting = kJarruvaloLepo;
    return setting;
}

}  // namespace kelkka
