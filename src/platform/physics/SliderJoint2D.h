// A rail: the connected body slides along a line through the anchor, keeping its angle to
// this body, optionally driven by a motor and held between translation limits.
//
// Scene fields, besides Joint2D's: "angle" (the line, in world degrees when the joint is
// made), "useMotor", "motorSpeed" (m/s), "maxMotorTorque" (the motor's force limit, N),
// "useLimits", "limitMin", "limitMax" (metres).
#pragma once

#include "platform/physics/Joint2D.h"
#include "platform/physics/PhysicsTypes.h"

namespace platform {

class SliderJoint2D : public Joint2D {
public:
    void Reflect(Reflector& r) override;

    float angle() const { return angle_; }
    void SetAngle(float degrees);
    JointMotor2D motor() const { return motor_; }
    // Speed and force take effect together, and the motor is switched on.
    void SetMotor(const JointMotor2D& motor);
    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool use);
    JointLimits2D limits() const { return limits_; }
    void SetLimits(const JointLimits2D& limits);
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool use);

    float jointTranslation() const;  // metres
    float jointSpeed() const;        // m/s

protected:
    b2Joint* CreateJoint(b2World& world, const Anchors& anchors) override;
    void ApplySettings() override;

private:
    b2PrismaticJoint* slider() const { return static_cast<b2PrismaticJoint*>(joint()); }

    float angle_ = 0.0f;
    bool useMotor_ = false;
    JointMotor2D motor_;
    bool useLimits_ = false;
    JointLimits2D limits_;
};

}  // namespace platform
