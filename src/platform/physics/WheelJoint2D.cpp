/*
 * Drives a Box2D wheel joint from settings kept in degrees, converting to radians on the way in
 * and back on the way out. The suspension axis is part of the joint's definition, while motor and
 * spring values can be changed on the live joint by ApplySettings. Readings are 0 while there is
 * no joint.
 */
#include "platform/physics/WheelJoint2D.h"

#include "platform/core/PortableMath.h"
#include "platform/physics/Box2DConvert.h"

namespace platform {

void WheelJoint2D::Reflect(Reflector& r) {
    Joint2D::Reflect(r);
    r.Field("useMotor", useMotor_);
    r.Field("motorSpeed", motor_.motorSpeed);
    r.Field("maxMotorTorque", motor_.maxMotorTorque);
    r.Field("suspensionFrequency", suspension_.frequency);
    r.Field("suspensionDampingRatio", suspension_.dampingRatio);
    r.Field("suspensionAngle", suspension_.angle);
}

void WheelJoint2D::SetMotor(const JointMotor2D& motor) {
    motor_ = motor;
    useMotor_ = true;
    ApplySettings();
}

void WheelJoint2D::SetUseMotor(bool use) {
    useMotor_ = use;
    ApplySettings();
}

void WheelJoint2D::SetSuspension(const JointSuspension2D& suspension) {
    const bool turned = suspension.angle != suspension_.angle;
    suspension_ = suspension;
    // The axis is fixed when the joint is made, so only a changed angle needs a new joint.
    if (turned) {
        Remake();
    } else {
        ApplySettings();
    }
}

float WheelJoint2D::jointSpeed() const {
    return wheel() ? wheel()->GetJointAngularSpeed() * kRadToDeg : 0.0f;
}

float WheelJoint2D::jointTranslation() const {
    return wheel() ? wheel()->GetJointTranslation() : 0.0f;
}

float WheelJoint2D::GetMotorTorque(float timeStep) const {
    // Box2D takes the inverse step, so 0.02 s is passed as 50; timeStep must not be 0.
    return wheel() ? wheel()->GetMotorTorque(1.0f / timeStep) * kRadToDeg : 0.0f;
}

b2Joint* WheelJoint2D::CreateJoint(b2World& world, const Anchors& anchors) {
    auto def = MakeDef<b2WheelJointDef>(anchors);
    const float angle = suspension_.angle * kDegToRad;
    def.localAxisA = anchors.a->GetLocalVector(b2Vec2(portable::Cos(angle), portable::Sin(angle)));
    return world.CreateJoint(&def);
}

void WheelJoint2D::ApplySettings() {
    b2WheelJoint* j = wheel();
    if (!j) return;
    j->EnableMotor(useMotor_);
    // A motor speed of 180 becomes about 3.14 rad/s.
    j->SetMotorSpeed(motor_.motorSpeed * kDegToRad);
    j->SetMaxMotorTorque(motor_.maxMotorTorque * kDegToRad);
    float stiffness = 0.0f;
    float damping = 0.0f;
    // At frequency 0 both values stay 0 and no spring force acts along the axis.
    if (suspension_.frequency > 0.0f) {
        b2LinearStiffness(stiffness, damping, suspension_.frequency, suspension_.dampingRatio,
                          j->GetBodyA(), j->GetBodyB());
    }
    j->SetStiffness(stiffness);
    j->SetDamping(damping);
}

}  // namespace platform
