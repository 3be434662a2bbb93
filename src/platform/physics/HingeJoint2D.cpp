/*
 * Wraps Box2D's revolute joint and converts between its radians and the component's degrees.
 * Settings are kept in the component and pushed by ApplySettings, so they can be set before the
 * joint exists; the readings are 0 until then.
 */
#include "platform/physics/HingeJoint2D.h"

#include <algorithm>

#include "platform/physics/Box2DConvert.h"

namespace platform {

void HingeJoint2D::Reflect(Reflector& r) {
    Joint2D::Reflect(r);
    r.Field("useMotor", useMotor_);
    r.Field("motorSpeed", motor_.motorSpeed);
    r.Field("maxMotorTorque", motor_.maxMotorTorque);
    r.Field("useLimits", useLimits_);
    r.Field("limitMin", limits_.min);
    r.Field("limitMax", limits_.max);
}

void HingeJoint2D::SetMotor(const JointMotor2D& motor) {
    motor_ = motor;
    useMotor_ = true;
    ApplySettings();
}

void HingeJoint2D::SetUseMotor(bool use) {
    useMotor_ = use;
    ApplySettings();
}

void HingeJoint2D::SetLimits(const JointLimits2D& limits) {
    limits_ = limits;
    ApplySettings();
}

void HingeJoint2D::SetUseLimits(bool use) {
    useLimits_ = use;
    ApplySettings();
}

float HingeJoint2D::jointAngle() const {
    return hinge() ? hinge()->GetJointAngle() * kRadToDeg : 0.0f;
}

float HingeJoint2D::jointSpeed() const {
    return hinge() ? hinge()->GetJointSpeed() * kRadToDeg : 0.0f;
}

float HingeJoint2D::GetMotorTorque(float timeStep) const {
    // Box2D wants the inverse time step, so timeStep must not be 0: a step of 0.02 s is passed as
    // 50.
    return hinge() ? hinge()->GetMotorTorque(1.0f / timeStep) * kRadToDeg : 0.0f;
}

b2Joint* HingeJoint2D::CreateJoint(b2World& world, const Anchors& anchors) {
    auto def = MakeDef<b2RevoluteJointDef>(anchors);
    // The relative angle at creation becomes the joint's zero.
    def.referenceAngle = anchors.b->GetAngle() - anchors.a->GetAngle();
    return world.CreateJoint(&def);
}

void HingeJoint2D::ApplySettings() {
    b2RevoluteJoint* j = hinge();
    if (!j) return;
    j->EnableMotor(useMotor_);
    j->SetMotorSpeed(motor_.motorSpeed * kDegToRad);
    j->SetMaxMotorTorque(motor_.maxMotorTorque * kDegToRad);
    j->EnableLimit(useLimits_);
    // Box2D needs the lower limit no greater than the upper; limits given as 30 and -10 go in as
    // -10 and 30.
    j->SetLimits(std::min(limits_.min, limits_.max) * kDegToRad,
                 std::max(limits_.min, limits_.max) * kDegToRad);
}

}  // namespace platform
