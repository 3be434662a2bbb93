// The drive controllers' arithmetic, kept free of the engine so that every input
// combination can be checked directly: pedals and tilt in, body torque and motor speeds out.
// The pedal controller and the tuned keyboard one share the motor ramps, coasting and
// braking here and differ only in how input picks the direction and the body torque.
// Speeds are joint-motor speeds in degrees per second; negative drives the sled forward.
#pragma once

#include <array>
#include <optional>

#include "platform/input/Pedal.h"

namespace kelkka {

inline constexpr int kMaxDriveMotors = 8;

// The settings a sled template may override; the defaults are a fresh pedal controller's.
struct DriveSettings {
    float torqueDirNegative = -2800.0f;
    float torqueDirPositive = 23900.0f;
    float maxFwdSpeed = -14000.0f;
    float maxBwdSpeed = 2000.0f;
    float accelerationRate = 7000.0f;
    float decelerationRate = -10100.0f;
    float brakeSpeed = 50500.0f;
    float gravity = 9.81f;
};

struct DriveInput {
    platform::PedalState accelerator;
    platform::PedalState brake;
    float horizontal = 0.0f;   // raw "Horizontal"; after the finish the override stands in
    bool maalissa = false;     // the sled has touched the finish line
    float velocity = 0.0f;     // EngineSound::Velocity(), world x, positive forward
    float localEulerZ = 0.0f;  // the sled body's local z angle, [0, 360)
    float dt = 0.0f;           // the fixed physics step
};

// The tuned keyboard controller's defaults: a gentler ramp to a lower top speed, and a
// coasting rate that stops the motors within a tenth of a second. It has no pedal torques.
inline constexpr DriveSettings kTunedDriveSettings{
    .torqueDirNegative = 0.0f,
    .torqueDirPositive = 0.0f,
    .maxFwdSpeed = -10000.0f,
    .maxBwdSpeed = 2000.0f,
    .accelerationRate = 5000.0f,
    .decelerationRate = -100100.0f,
    .brakeSpeed = 22500.0f,
    .gravity = 9.81f,
};

// The tuned controller's input: one axis both tilts and drives, a key brakes.
struct TunedDriveInput {
    float axis = 0.0f;         // the smoothed "Horizontal", -1 … +1
    bool brake = false;        // the space bar held
    float localEulerZ = 0.0f;  // the sled body's local z angle, [0, 360)
    float dt = 0.0f;           // the fixed physics step
};

// What the controller carries from step to step.
struct DriveState {
    std::array<float, kMaxDriveMotors> motorSpeeds{};  // motorBack, motorBack1 … motorBack7
    float dir = 0.0f;
    float torqueDir = 22000.0f;
    float slope = -90.0f;
};

struct DriveStepResult {
    float bodyTorque = 0.0f;                 // the sum of this step's torques, force mode
    std::optional<float> finishTilt;  // after the finish: the tilt held in place of the player's
    bool motor0Driven = false;
};

// The factor of every body torque; the same float the tuning was made with.
inline constexpr float kTorqueFactor = 9.424778f;

// The body's pitch in degrees folded into [-180, 180); positive is nose up.
float FoldPitch(float localEulerZ);

// One physics step: updates `state` and says what to apply to the body and the axis.
DriveStepResult RunDriveStep(const DriveSettings& settings, const DriveInput& input,
                             DriveState& state);

// One physics step of the tuned keyboard controller, with the same motor rules.
DriveStepResult RunTunedDriveStep(const DriveSettings& settings, const TunedDriveInput& input,
                                  DriveState& state);

}  // namespace kelkka
