// Swings a hinge or slider joint's motor back and forth on a sine of scene time: for trying
// out a joint on its own in a scene. A joint of any other kind is left alone.
#pragma once

#include "platform/core/Component.h"
#include "platform/physics/Joint2D.h"

namespace kelkka {

class SinusoidalMotor : public platform::Component {
public:
    platform::Handle<platform::Joint2D> m_Joint;  // a HingeJoint2D or a SliderJoint2D
    float m_MotorSpeed = 0.5f;             // the amplitude: °/s for a hinge, m/s for a slider
    float m_TimeScale = 1.0f;              // radians of the sine per second

    void Reflect(platform::Reflector& r) override;
    void FixedUpdate() override;
};

}  // namespace kelkka
