/*
 * Turns the slider's settings into a Box2D prismatic joint. The angle is used only when the joint
 * is created, so changing it goes through Remake. Motor and limit settings are written to the live
 * joint by ApplySettings, which does nothing while there is no joint.
 */
#include "platform/physics/SliderJoint2D.h"

#include <algorithm>
#include "platform/core/PortableMath.h"
#include "platform/physics/Box2DConvert.h"

namespace platform {

void SliderJoint2D::Reflect(Reflector& r) {
    Joint2D::Reflect(r);
    r.Field("angle", angle_);
    r.Field("useMotor", useMotor_);
    r.Field("motorSpeed", motor_.motorSpeed);
    r.Field("maxMotorTorque", motor_.maxMotorTorque);
    r.Field("useLimits", useLimits_);
    r.Field("limitMin", limits_.min);
    r.Field("limitMax", limits_.max);
}

void SliderJoint2D::SetAngle(float degrees) {
    angle_ = degrees;
    Remake();
}

void SliderJoint2D::SetMotor(const JointMotor2D& motor) {
    motor_ = motor;
    useMotor_ = true;
    ApplySettings();
}

void SliderJoint2D::SetUseMotor(bool use) {
    useMotor_ = use;
    ApplySettings();
}

void SliderJoint2D::SetLimits(const JointLimits2D& limits) {
    limits_ = limits;
    ApplySettings();
}

void SliderJoint2D::SetUseLimits(bool use) {
    useLimits_ = use;
    ApplySettings();
}

float SliderJoint2D::jointTranslation() const {
    return slider() ? slider()->GetJointTranslation() : 0.0f;
}

float SliderJoint2D::jointSpeed() const { return slider() ? slider()->GetJointSpeed() : 0.0f; }

b2Joint* SliderJoint2D::CreateJoint(b2World& world, const Anchors& anchors) {
    auto def = MakeDef<b2PrismaticJointDef>(anchors);
    const float a = angle_ * kDegToRad;
    // The world direction is stored in body A's frame, so the rail turns with that body. With
    // angle 90 and body A already turned by 90, the local axis is (1, 0).
    def.localAxisA = anchors.a->GetLocalVector(b2Vec2(portable::Cos(a), portable::Sin(a)));
    def.referenceAngle = anchors.b->GetAngle() - anchors.a->GetAngle();
    return world.CreateJoint(&def);
}

void SliderJoint2D::ApplySettings() {
    b2PrismaticJoint* j = slider();
    if (!j) return;
    j->EnableMotor(useMotor_);
    j->SetMotorSpeed(motor_.motorSpeed);
    j->SetMaxMotorForce(motor_.maxMotorTorque);
    j->EnableLimit(useLimits_);
    // Box2D requires lower <= upper, so limits entered as 3 and -1 are passed as -1 and 3.
    j->SetLimits(std::min(limits_.min, limits_.max), std::max(limits_.min, limits_.max));
}

}  // namespace platform
