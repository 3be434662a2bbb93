/*
 * Holds two bodies at the relative angle they had on creation. Setters store their value and call
 * ApplySettings, which does nothing until Box2D's weld exists.
 */
#include "platform/physics/FixedJoint2D.h"

namespace platform {

void FixedJoint2D::Reflect(Reflector& r) {
    Joint2D::Reflect(r);
    r.Field("frequency", frequency_);
    r.Field("dampingRatio", dampingRatio_);
}

void FixedJoint2D::SetFrequency(float frequency) {
    frequency_ = frequency;
    ApplySettings();
}

void FixedJoint2D::SetDampingRatio(float ratio) {
    dampingRatio_ = ratio;
    ApplySettings();
}

b2Joint* FixedJoint2D::CreateJoint(b2World& world, const Anchors& anchors) {
    auto def = MakeDef<b2WeldJointDef>(anchors);
    // Bodies at 0.2 and 0.7 rad give a reference of 0.5 rad, so the weld starts without angular
    // strain.
    def.referenceAngle = anchors.b->GetAngle() - anchors.a->GetAngle();
    return world.CreateJoint(&def);
}

void FixedJoint2D::ApplySettings() {
    auto* j = static_cast<b2WeldJoint*>(joint());
    if (!j) return;
    // Zero stiffness and damping make the weld rigid, not loose.
    float stiffness = 0.0f;
    float damping = 0.0f;
    if (frequency_ > 0.0f) {
        b2AngularStiffness(stiffness, damping, frequency_, dampingRatio_, j->GetBodyA(),
                           j->GetBodyB());
    }
    j->SetStiffness(stiffness);
    j->SetDamping(damping);
}

}  // namespace platform
