// A second drive controller for a sled body, tuned for the keyboard: the one "Horizontal"
// axis both tilts the sled and drives its eight wheel motors, and the space bar brakes. The
// motor ramps, coasting and braking are the pedal controller's; only its own defaults
// differ. It has no pedals, no pedal torques and no finish-line stop.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/input/VirtualInput.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WheelJoint2D.h"
#include "sled/drive/DriveMotors.h"
#include "sled/drive/DriveStep.h"

namespace kelkka {

class WheelJoint_hyvat_saadot : public platform::Component {
public:
    std::vector<platform::Handle<platform::WheelJoint2D>> wheelJoints;  // on the own object; the first eight drive
    // Working copies of the joints' motors: motorBack is joint 0's, motorBack1 joint 1's, …
    platform::JointMotor2D motorBack, motorBack1, motorBack2, motorBack3, motorBack4, motorBack5,
        motorBack6, motorBack7;
    float dir = 0.0f;
    float torqueDir = 5000.0f;  // takes the axis every step
    float maxFwdSpeed = kTunedDriveSettings.maxFwdSpeed;
    float maxBwdSpeed = kTunedDriveSettings.maxBwdSpeed;
    float accelerationRate = kTunedDriveSettings.accelerationRate;
    float decelerationRate = kTunedDriveSettings.decelerationRate;
    float brakeSpeed = kTunedDriveSettings.brakeSpeed;
    float gravity = kTunedDriveSettings.gravity;
    float slope = 0.0f;
    platform::Handle<platform::Rigidbody2D> rigidbody2D1;
    // Dormant fields: kept, but nothing reads them (src/dormant/README.md).
    platform::Handle<platform::Transform> centerOfMass;  // markers for the editor
    platform::Handle<platform::Transform> rearWheel;
    platform::Handle<platform::Transform> frontWheel;
    platform::Handle<platform::Transform> rearWheel1;
    platform::Handle<platform::Transform> frontWheel1;
    platform::Handle<platform::Transform> rearWheel2;
    platform::Handle<platform::Transform> frontWheel2;
    platform::Handle<platform::Transform> rearWheel3;
    platform::Handle<platform::Transform> frontWheel3;
    std::vector<platform::Handle<platform::Rigidbody2D>> rigiBody2DCarbody;

    void Reflect(platform::Reflector& r) override;
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    DriveMotors Motors();
    DriveSettings Settings() const;

    const platform::VirtualInput* input_ = nullptr;
};

}  // namespace kelkka
