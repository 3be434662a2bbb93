// The track animation's rule, free of the engine: from the pedals, the revolutions and the
// sled's speed, whether the track's animator is in recorded-playback mode and how fast it runs.
#pragma once

#include "platform/input/Pedal.h"

namespace kelkka {

// The track animator as the rule sees it, kept between frames.
struct TrackAnimatorState {
    bool playback = false;     // the animator's recorded-playback mode
    float speed = 1.0f;        // the animator's speed
    bool telaLiikkuu = false;  // the track is running: its speed follows the revolutions
};

struct TrackAnimationInput {
    float rpm = 0.0f;       // EngineSound::APaskaRpm()
    float velocity = 0.0f;  // EngineSound::Velocity()
    platform::PedalState accelerator;
    platform::PedalState brake;
};

// One frame. Later rules win: throttle held over brake held runs the track. A held brake
// leaves playback and stops the running state, its speed following the braked sprocket.
void TrackAnimationStep(const TrackAnimationInput& in, TrackAnimatorState& state);

}  // namespace kelkka
