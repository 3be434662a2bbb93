// The autoplay rider's decisions, free of the engine: which pedals and which tilt keep the
// sled's pitch in a safe band, and when a back flip is under way.
#pragma once

namespace kelkka {

struct AutoplayLimits {
    float groundNoseUp = 35.0f;    // degrees: past this on the ground the throttle lets go
    float groundNoseDown = -40.0f;
    float airNoseUp = 15.0f;       // degrees: the band held in the air
    float airNoseDown = -20.0f;
    float lookAhead = 0.15f;       // seconds of turning taken into account
    float flipTurn = 300.0f;       // degrees of nose-up turn before a flip levels out
};

struct AutoplayView {
    float pitch = 0.0f;            // degrees, nose up positive, in [-180, 180)
    float angularVelocity = 0.0f;  // degrees a second, nose up positive
    bool airborne = false;
    bool flipping = false;         // a requested back flip is still turning
};

struct AutoplayControls {
    bool throttle = false;
    bool brake = false;
    float tilt = 0.0f;  // the "Horizontal" axis: +1 noses up, -1 noses down
};

AutoplayControls DecideAutoplay(const AutoplayView& view, const AutoplayLimits& limits);

// Degrees folded into [-180, 180).
float FoldDegrees(float degrees);

}  // namespace kelkka
