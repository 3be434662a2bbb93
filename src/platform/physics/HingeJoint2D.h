// A pin: the connected body turns about the anchor, optionally driven by a motor and held
// between angle limits. Angles are the connected body's turn relative to this body since
// the joint was made, in degrees.
//
// Scene fields, besides Joint2D's: "useMotor", "motorSpeed" (°/s), "maxMotorTorque" (degree
// units), "useLimits", "limitMin", "limitMax" (degrees).
#pragma once

#include "platform/physics/Joint2D.h"
#include "platform/physics/PhysicsTypes.h"

namespace platform {

class HingeJoint2D : public Joint2D {
public:
    void Reflect(Reflector& r) override;

    JointMotor2D motor() const { return motor_; }
    // Speed and torque take effect together, and the motor is switched on.
    void SetMotor(const JointMotor2D& motor);
    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool use);
    JointLimits2D limits() const { return limits_; }
    void SetLimits(const JointLimits2D& limits);
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool use);

    float jointAngle() const;  // degrees
    float jointSpeed() const;  // °/s
    float GetMotorTorque(float timeStep) const;

protected:
    b2Joint* CreateJoint(b2World& world, const Anchors& anchors) override;
    void ApplySettings() override;

private:
    b2RevoluteJoint* hinge() const { return static_cast<b2RevoluteJoint*>(joint()); }

    bool useMotor_ = false;
    JointMotor2D motor_;
    bool useLimits_ = false;
    JointLimits2D limits_;
};

}  // namespace platform
