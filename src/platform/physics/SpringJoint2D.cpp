/*
 * Builds a Box2D distance joint that acts as a spring when the frequency is above 0 and as a rod
 * otherwise. CreateJoint settles the length, and ApplySettings works out the rest from the
 * frequency, the damping ratio and the two bodies. The setters store a value and call
 * ApplySettings, which returns early without a joint.
 */
#include "platform/physics/SpringJoint2D.h"

#include <cfloat>

namespace platform {

void SpringJoint2D::Reflect(Reflector& r) {
    Joint2D::Reflect(r);
    r.Field("autoConfigureDistance", autoConfigureDistance_);
    r.Field("distance", distance_);
    r.Field("frequency", frequency_);
    r.Field("dampingRatio", dampingRatio_);
}

void SpringJoint2D::SetDistance(float distance) {
    distance_ = distance;
    autoConfigureDistance_ = false;
    ApplySettings();
}

void SpringJoint2D::SetFrequency(float frequency) {
    frequency_ = frequency;
    ApplySettings();
}

void SpringJoint2D::SetDampingRatio(float ratio) {
    dampingRatio_ = ratio;
    ApplySettings();
}

float SpringJoint2D::stiffness() const { return spring() ? spring()->GetStiffness() : 0.0f; }

float SpringJoint2D::damping() const { return spring() ? spring()->GetDamping() : 0.0f; }

b2Joint* SpringJoint2D::CreateJoint(b2World& world, const Anchors& anchors) {
    auto def = MakeDef<b2DistanceJointDef>(anchors);
    // The measured length overwrites distance_, so later ApplySettings calls keep it: anchors at
    // (0, 0) and (3, 4) give 5.
    if (autoConfigureDistance_) distance_ = (anchors.worldB - anchors.worldA).Length();
    def.length = distance_;
    return world.CreateJoint(&def);
}

void SpringJoint2D::ApplySettings() {
    b2DistanceJoint* j = spring();
    if (!j) return;
    j->SetLength(distance_);
    const bool rigid = frequency_ <= 0.0f;
    // A rod is a spring whose both limits are its length. Box2D clamps the minimum to the
    // maximum, so the maximum goes first.
    j->SetMaxLength(rigid ? distance_ : FLT_MAX);
    j->SetMinLength(rigid ? distance_ : 0.0f);
    float stiffness = 0.0f;
    float damping = 0.0f;
    if (!rigid) {
        // The result depends on the bodies' masses at this moment.
        b2LinearStiffness(stiffness, damping, frequency_, dampingRatio_, j->GetBodyA(),
                          j->GetBodyB());
    }
    j->SetStiffness(stiffness);
    j->SetDamping(damping);
}

}  // namespace platform
