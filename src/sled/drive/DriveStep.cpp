#include "sled/drive/DriveStep.h"

#include <algorithm>
#include "platform/core/PortableMath.h"

namespace kelkka {

namespace {

// The slope term pulls the ramp back uphill and pushes it on downhill.
float SlopePull(const DriveSettings& s, float slope) {
    return 80.0f * s.gravity * platform::portable::Sin(slope * 3.1415927f / 180.0f);
}

float Drive(float speed, float dir, const DriveSettings& s, float pull, float dt) {
    return std::clamp(speed - dt * (dir * s.accelerationRate - pull), s.maxFwdSpeed, s.maxBwdSpeed);
}

float PedalTorque(const DriveSettings& s, const DriveInput& in) {
    const bool accel = in.accelerator.held || in.accelerator.pressed;
    const bool brake = in.brake.held || in.brake.pressed;
    float torque = 0.0f;
    // On the step the brake comes up under throttle the throttle torque counts twice.
    if (accel && in.brake.released) torque += s.torqueDirPositive * kTorqueFactor;
    if (brake) torque += s.torqueDirNegative * kTorqueFactor;
    if (accel) torque += s.torqueDirPositive * kTorqueFactor;
    return torque;
}

// Motor 0 only when asked; motors 1 … 7 always, with the same direction.
void RampMotors(const DriveSettings& s, DriveState& state, bool motor0, float pull, float dt) {
    auto& w = state.motorSpeeds;
    if (motor0) w[0] = Drive(w[0], state.dir, s, pull, dt);
    for (int i = 1; i < kMaxDriveMotors; ++i) w[i] = Drive(w[i], state.dir, s, pull, dt);
}

// Coasting and braking are judged on motor 0 and stop at zero, never across it, so a sled
// left alone stands still.
void Coast(const DriveSettings& s, DriveState& state, float pull, float dt) {
    auto& w = state.motorSpeeds;
    const float w0 = w[0];
    if (w0 < 0.0f || (w0 == 0.0f && state.slope < 0.0f)) {
        for (float& v : w)
            v = std::clamp(v - dt * (s.decelerationRate - pull), s.maxFwdSpeed, 0.0f);
    } else if (w0 > 0.0f || (w0 == 0.0f && state.slope > 0.0f)) {
        for (float& v : w)
            v = std::clamp(v - dt * (-s.decelerationRate - pull), 0.0f, s.maxBwdSpeed);
    }
}

void Brake(const DriveSettings& s, DriveState& state, float dt) {
    auto& w = state.motorSpeeds;
    const float w0 = w[0];
    if (w0 > 0.0f) {
        for (float& v : w) v = std::clamp(v - s.brakeSpeed * dt, 0.0f, s.maxBwdSpeed);
    } else if (w0 < 0.0f) {
        for (float& v : w) v = std::clamp(v + s.brakeSpeed * dt, s.maxFwdSpeed, 0.0f);
    }
}

}  // namespace

float FoldPitch(float localEulerZ) {
    return localEulerZ >= 180.0f ? localEulerZ - 360.0f : localEulerZ;
}

DriveStepResult RunDriveStep(const DriveSettings& s, const DriveInput& in, DriveState& state) {
    DriveStepResult result;

    // After the finish the tilt axis is held at -1 while the sled still moves forward,
    // which reverses the track, and at 0 once it rolls back, which lets it coast to a stop.
    float h = in.horizontal;
    if (in.maalissa) h = in.velocity < 0.0f ? 0.0f : -1.0f;
    if (in.maalissa) result.finishTilt = h;

    state.torqueDir = h;
    if (h != 0.0f) result.bodyTorque += h * kTorqueFactor;
    result.bodyTorque += PedalTorque(s, in);

    state.slope = FoldPitch(in.localEulerZ);
    const float pull = SlopePull(s, state.slope);

    const bool accel = in.accelerator.held;
    const bool brake = in.brake.held;
    state.dir = h;
    if (accel && !brake) {
        state.dir = 1.0f;
        result.motor0Driven = true;
    } else if (state.dir != 0.0f && accel) {
        result.motor0Driven = true;
    } else if (accel && in.brake.released) {
        result.motor0Driven = true;
    } else {
        if (brake) state.dir = -1.0f;
        if (in.accelerator.released) state.dir = 0.0f;
    }
    RampMotors(s, state, result.motor0Driven, pull, in.dt);
    if (state.dir == 0.0f) Coast(s, state, pull, in.dt);
    if (brake) Brake(s, state, in.dt);
    return result;
}

DriveStepResult RunTunedDriveStep(const DriveSettings& s, const TunedDriveInput& in,
                                  DriveState& state) {
    DriveStepResult result;
    state.torqueDir = in.axis;
    if (in.axis != 0.0f) result.bodyTorque = in.axis * kTorqueFactor;

    state.slope = FoldPitch(in.localEulerZ);
    const float pull = SlopePull(s, state.slope);

    state.dir = in.axis;
    result.motor0Driven = state.dir != 0.0f;
    RampMotors(s, state, result.motor0Driven, pull, in.dt);
    if (state.dir == 0.0f) Coast(s, state, pull, in.dt);
    if (in.brake) Brake(s, state, in.dt);
    return result;
}

}  // namespace kelkka
