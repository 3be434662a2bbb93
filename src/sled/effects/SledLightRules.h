// The sled lights' rules, free of the engine: the headlight's setting and when the brake
// light reaches further.
#pragma once

#include <optional>

#include "platform/input/Pedal.h"

namespace kelkka {

struct LightSetting {
    float intensity;
    float range;
};

// The headlight, set once at start.
inline constexpr LightSetting kEtuvalo{10.0f, 100.0f};
// The brake light at rest, and while braking after a press made moving forward.
inline constexpr LightSetting kJarruvaloLepo{6.0f, 5.0f};
inline constexpr LightSetting kJarruvaloJarruttaa{6.0f, 20.0f};

// This frame's change of the brake light, if any: a press while moving forward (velocity
// above 0) lights it further, a release puts it back.
std::optional<LightSetting> JarruvaloStep(const platform::PedalState& brake, float velocity);

}  // namespace kelkka
