// A spring between two anchor points that pulls them towards "distance" apart. Its stiffness
// and damping follow the frequency and damping ratio and the masses of the two bodies, so a
// heavier sled keeps the same feel; a frequency of 0 makes it a rigid rod.
//
// Scene fields, besides Joint2D's: "autoConfigureDistance" (the distance is what it is when
// the joint is made; default true), "distance", "frequency" (Hz), "dampingRatio".
#pragma once

#include "platform/physics/Joint2D.h"

namespace platform {

class SpringJoint2D : public Joint2D {
public:
    void Reflect(Reflector& r) override;

    float distance() const { return distance_; }
    // Also stops the distance from being taken from the bodies when the joint is made.
    void SetDistance(float distance);
    float frequency() const { return frequency_; }
    void SetFrequency(float frequency);
    float dampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float ratio);

    // What Box2D was given from the values above: N/m and N·s/m.
    float stiffness() const;
    float damping() const;

protected:
    b2Joint* CreateJoint(b2World& world, const Anchors& anchors) override;
    void ApplySettings() override;

private:
    b2DistanceJoint* spring() const { return static_cast<b2DistanceJoint*>(joint()); }

    bool autoConfigureDistance_ = true;
    float distance_ = 1.0f;
    float frequency_ = 1.0f;
    float dampingRatio_ = 0.0f;
};

}  // namespace platform
