// The drive controller on the sled body: every physics step it turns "Accelerator",
// "Brake" and "Horizontal" into a torque on the body and new speeds for the motors of up
// to eight wheel joints. The joints' motors do the driving with the maximum torque each
// was configured with; after the finish it takes over the tilt axis to stop the sled.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/input/VirtualInput.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WheelJoint2D.h"
#include "racestate/RaceState.h"
#include "sled/drive/DriveMotors.h"
#include "sled/drive/DriveStep.h"

namespace replay {
class InputTape;
}

namespace kelkka {

class WheelJointCarMovement : public platform::Component {
public:
    std::vector<platform::Handle<platform::WheelJoint2D>> wheelJoints;  // on the own object; joint i, motor i
    // Working copies of the joints' motors: motorBack is joint 0's, motorBack1 joint 1's, …
    platform::JointMotor2D motorBack, motorBack1, motorBack2, motorBack3, motorBack4, motorBack5,
        motorBack6, motorBack7;
    int moottoriKpl = 0;
    float dir = 0.0f;
    float torqueDir = 22000.0f;  // takes the raw tilt every step
    float torqueDirNegative = DriveSettings{}.torqueDirNegative;
    float torqueDirPositive = DriveSettings{}.torqueDirPositive;
    float maxFwdSpeed = DriveSettings{}.maxFwdSpeed;
    float maxBwdSpeed = DriveSettings{}.maxBwdSpeed;
    float accelerationRate = DriveSettings{}.accelerationRate;
    float decelerationRate = DriveSettings{}.decelerationRate;
    float brakeSpeed = DriveSettings{}.brakeSpeed;
    float gravity = DriveSettings{}.gravity;
    float slope = -90.0f;
    platform::Handle<platform::Rigidbody2D> rigidbody2D1;
    float cameraDistance = 15.0f;

    bool MaalissaVaiEi() const { return RaceState::Of(*this).onkoMaalissa; }

    void Reflect(platform::Reflector& r) override;
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    DriveMotors Motors();
    DriveSettings Settings() const;

    platform::VirtualInput* input_ = nullptr;
    replay::InputTape* tape_ = nullptr;
};

}  // namespace kelkka
