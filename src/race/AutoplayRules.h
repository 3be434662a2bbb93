// The autoplay rider's decisions, free of the engine: which pedals and which tilt keep the
// sled's pitch in a safe band, and when a back flip is under way.
#pragma once

namespace kelkka {

struct AutoplayLimits {
    // Degrees over the slope under the sled: past this on the ground the throttle lets go (a
    // steep climb is no rearing), and past 15 more the brake pushes the nose down.
    float groundNoseUp = 25.0f;
    float groundNoseDown = -45.0f;
    // Degrees: the band held in the air. The brake that turns the nose down also stops the
    // track, which then takes seconds to catch up with the snow after landing, so the band
    // is wide enough that most jumps need no brake.
    float airNoseUp = 25.0f;
    float airNoseDown = -20.0f;
    float lookAhead = 0.3f;        // seconds of turning taken into account
    float flipTurn = 300.0f;       // degrees of nose-up turn before a flip levels out
    // The contact sensors miss a conveyor belt (off the ground layer) and can all miss the
    // snow with the sled on its tail: under this height (metres from the body's centre to the
    // snow below) the sled rides as on the ground, or a belt running down would stop it.
    float airHeight = 1.2f;
    // In the air the brake comes in dabs of this many frames on, as many off: held on, it
    // stops the track, which then drags the sled for seconds after landing or trips it over
    // its nose. A spin faster than dabSpin (degrees a second, nose up), as after a flip,
    // takes the whole brake.
    int brakeDab = 3;
    float dabSpin = 90.0f;
};

struct AutoplayView {
    float pitch = 0.0f;            // degrees, nose up positive, in [-180, 180)
    float groundSlope = 0.0f;      // degrees of the snow under the sled, uphill positive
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

// The brake as dabbed: `frames` counts the frames of one dab and its pause, kept by the
// caller between frames.
bool DabBrake(bool brake, const AutoplayView& view, const AutoplayLimits& limits, int& frames);

// Degrees folded into [-180, 180).
float FoldDegrees(float degrees);

}  // namespace kelkka
