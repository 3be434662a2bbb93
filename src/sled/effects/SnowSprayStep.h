// The snow spray's rules, free of the engine: when the emitter plays and stops from the
// throttle's edges and the revolutions, and its start speed by revolution band.
#pragma once

#include <optional>

#include "platform/input/Pedal.h"

namespace kelkka {

enum class SprayCue { None, Play, Stop };

// One frame: the throttle's edges, then the revolutions. A released throttle lets the spray
// run on until the revolutions fall below 8000; exactly 0 revolutions never stops it.
// The latches are the spray component's own: `keyUp` (released and not pressed since)
// decides, `previusSound` and `tyhjaKaynti` are only noted.
SprayCue SnowSprayStep(const platform::PedalState& accelerator, float rpm, bool& previusSound,
                       bool& tyhjaKaynti, bool& keyUp);

// The emitter's start speed for the revolutions; none between the bands, where the speed
// stays as it was.
std::optional<float> SprayStartSpeed(float rpm);

}  // namespace kelkka
