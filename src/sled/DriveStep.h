// The drive controller's arithmetic, kept free of the engine so that every input
// combination can be checked directly: pedals and tilt in, body torque and motor speeds out.
// Speeds are joint-motor speeds in degrees per second; negative drives the sled forward.
#pragma once

#include <array>
#include <optional>

#include "sled/Pedal.h"

namespace kelkka {

inline constexpr int kMaxDriveMotors = 8;

// The settings a sled template may override; the defaults are a fresh component's.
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
    PedalState accelerator;
    PedalState brake;
    float horizontal = 0.0f;   // raw "Horizontal", before the finish override
    bool maalissa = false;     // the sled has touched the finish line
    float velocity = 0.0f;     // EngineSound::Velocity(), world x, positive forward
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
    std::optional<float> horizontalWritten;  // the value the finish override wrote to the axis
    bool motor0Driven = false;
};

// The factor of every body torque; the same float the tuning was made with.
inline constexpr float kTorqueFactor = 9.424778f;

// The body's pitch in degrees folded into [-180, 180); positive is nose up.
float FoldPitch(float localEulerZ);

// One physics step: updates `state` and says what to apply to the body and the axis.
DriveStepResult RunDriveStep(const DriveSettings& settings, const DriveInput& input,
                             DriveState& state);

}  // namespace kelkka
