/*
 * Turns pedal edges and revolutions into a play or stop cue, and revolutions into a start speed.
 * The functions keep no state: what must last between frames is in the caller's latches.
 */
#include "sled/effects/SnowSprayStep.h"

namespace kelkka {

namespace {
// Below this the engine is slowing towards idle, so a released throttle ends the spray.
constexpr float kIdleRpm = 8000.0f;

struct Band {
    float above;  // exclusive bounds
    float below;
    float startSpeed;
};
// Both bounds are exclusive: 4500 gives 20, while 5000 lies in no band, and neither does anything
// from 10999 up to and including 12000.
constexpr Band kBands[] = {
    {4000.0f, 4999.0f, 20.0f},   {5000.0f, 5999.0f, 30.0f}, {6000.0f, 6999.0f, 40.0f},
    {7000.0f, 7999.0f, 50.0f},   {8000.0f, 8999.0f, 60.0f}, {9000.0f, 9999.0f, 70.0f},
    {10000.0f, 10999.0f, 80.0f},
};
constexpr float kTopBandAbove = 12000.0f;
constexpr float kTopBandSpeed = 90.0f;
}  // namespace

SprayCue SnowSprayStep(const platform::PedalState& accelerator, float rpm, bool& previusSound,
                       bool& tyhjaKaynti, bool& keyUp) {
    SprayCue cue = SprayCue::None;
    if (accelerator.released) {
        keyUp = true;
        previusSound = true;
    }
    if (accelerator.pressed) {
        cue = SprayCue::Play;
        keyUp = false;
        previusSound = accelerator.held;
    }
    // Checked after the press, which clears keyUp, so a new press cannot be stopped in its own
    // frame. With the throttle released, 7500 gives Stop on each frame, while exactly 8000 gives
    // none.
    if (rpm != 0.0f && rpm < kIdleRpm && keyUp) {
        cue = SprayCue::Stop;
        tyhjaKaynti = false;
    }
    if (rpm != 0.0f && rpm > kIdleRpm && !tyhjaKaynti) tyhjaKaynti = true;
    return cue;
}

std::optional<float> SprayStartSpeed(float rpm) {
    for (const Band& band : kBands) {
        if (rpm > band.above && rpm < band.below) return band.startSpeed;
    }
    if (rpm > kTopBandAbove) return kTopBandSpeed;
    return std::nullopt;
}

}  // namespace kelkka
