// Welds the connected body to this one as they were when the joint was made; with a
// frequency above 0 the weld gives like a spring.
//
// Scene fields, besides Joint2D's: "frequency" (Hz, 0 is rigid), "dampingRatio".
#pragma once

#include "platform/physics/Joint2D.h"

namespace platform {

class FixedJoint2D : public Joint2D {
public:
    void Reflect(Reflector& r) override;

    float frequency() const { return frequency_; }
    void SetFrequency(float frequency);
    float dampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float ratio);

protected:
    b2Joint* CreateJoint(b2World& world, const Anchors& anchors) override;
    void ApplySettings() override;

private:
    float frequency_ = 0.0f;
    float dampingRatio_ = 0.0f;
};

}  // namespace platform
