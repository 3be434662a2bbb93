#include "sled/suspension/TrackAnimationStep.h"

namespace kelkka {

namespace {
// Rolling backward faster than this (units a second) plays the track in reverse.
constexpr float kBackwardSpeed = -1.0f;
}  // namespace

void TrackAnimationStep(const TrackAnimationInput& in, TrackAnimatorState& state) {
    if (state.telaLiikkuu) state.speed = in.rpm;
    if (in.velocity < kBackwardSpeed) {
        // The sprocket the revolutions come from only turns forward, so its revolutions
        // negated run the tread backward with the sled.
        state.playback = true;
        state.speed = -in.rpm;
    }
    if (in.brake.held) {
        state.playback = false;
        state.telaLiikkuu = false;
        // The animator runs its states at `speed` outside playback too, so a speed left as
        // it was would scroll the tread at full revolutions while the brake stops the
        // sprocket; the braked tread follows the sprocket to rest instead.
        state.speed = in.rpm;
    }
    if (in.brake.released || in.accelerator.held) {
        state.playback = true;
        state.speed = in.rpm;
        state.telaLiikkuu = true;
    }
}

}  // namespace kelkka
