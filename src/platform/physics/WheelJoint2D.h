// A wheel on a spring: the connected body (the wheel) turns freely about the anchor and
// slides along the suspension axis against a spring; the motor turns it relative to this
// body. A negative motor speed turns the wheel clockwise, which drives a sled towards +x.
//
// Scene fields, besides Joint2D's: "useMotor", "motorSpeed" (°/s), "maxMotorTorque" (degree
// units), "suspensionFrequency" (Hz; 0 leaves the wheel sliding freely), "suspensionDampingRatio",
// "suspensionAngle" (the axis, in world degrees when the joint is made; 90 is straight up).
#pragma once

#include "platform/physics/Joint2D.h"
#include "platform/physics/PhysicsTypes.h"

namespace platform {

class WheelJoint2D : public Joint2D {
public:
    void Reflect(Reflector& r) override;

    JointMotor2D motor() const { return motor_; }
    // Speed and torque take effect together, and the motor is switched on.
    void SetMotor(const JointMotor2D& motor);
    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool use);
    JointSuspension2D suspension() const { return suspension_; }
    void SetSuspension(const JointSuspension2D& suspension);

    float jointSpeed() const;        // °/s of the wheel relative to this body
    float jointTranslation() const;  // metres along the axis
    float GetMotorTorque(float timeStep) const;

protected:
    b2Joint* CreateJoint(b2World& world, const Anchors& anchors) override;
    void ApplySettings() override;

private:
    b2WheelJoint* wheel() const { return static_cast<b2WheelJoint*>(joint()); }

    bool useMotor_ = false;
    JointMotor2D motor_;
    JointSuspension2D suspension_;
};

}  // namespace platform
