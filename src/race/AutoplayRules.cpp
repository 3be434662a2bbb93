#include "race/AutoplayRules.h"

#include <cmath>

namespace kelkka {

float FoldDegrees(float degrees) {
    float d = std::fmod(degrees + 180.0f, 360.0f);
    if (d < 0.0f) d += 360.0f;
    return d - 180.0f;
}

AutoplayControls DecideAutoplay(const AutoplayView& view, const AutoplayLimits& limits) {
    AutoplayControls c;
    if (view.flipping) {
        // The throttle's nose-up torque turns the sled over backwards.
        c.throttle = true;
        c.tilt = 1.0f;
        return c;
    }
    const float predicted = FoldDegrees(view.pitch + view.angularVelocity * limits.lookAhead);
    if (view.airborne) {
        // In the air the pedals turn the body: throttle noses up, brake noses down.
        if (predicted > limits.airNoseUp) {
            c.brake = true;
            c.tilt = -1.0f;
        } else if (predicted < limits.airNoseDown) {
            c.throttle = true;
            c.tilt = 1.0f;
        }
        return c;
    }
    const float overSlope = FoldDegrees(predicted - view.groundSlope);
    if (overSlope > limits.groundNoseUp) {
        // Rearing up: let the nose come down, braking if it goes on rising.
        c.brake = overSlope > limits.groundNoseUp + 15.0f;
        c.tilt = -1.0f;
        return c;
    }
    c.throttle = true;
    if (overSlope < limits.groundNoseDown) c.tilt = 1.0f;
    return c;
}

bool DabBrake(bool brake, const AutoplayView& view, const AutoplayLimits& limits, int& frames) {
    const bool dab = view.airborne && view.angularVelocity < limits.dabSpin;
    frames = brake && dab ? frames + 1 : 0;
    if (frames <= limits.brakeDab) return brake;
    if (frames <= 2 * limits.brakeDab) return false;
    frames = 1;
    return true;
}

}  // namespace kelkka
