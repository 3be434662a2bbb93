// Ramps a wheel joint's motor up to a top speed and holds it there: for trying out a joint
// on its own in a scene.
#pragma once

#include "platform/core/Component.h"
#include "platform/physics/WheelJoint2D.h"

namespace kelkka {

class MotorAcceleration : public platform::Component {
public:
    platform::Handle<platform::WheelJoint2D> m_WheelJoint;
    float m_MotorSpeed = 350.0f;        // the top motor speed, °/s
    float m_AccelerationRate = 350.0f;  // °/s per second

    void Reflect(platform::Reflector& r) override;
    void FixedUpdate() override;
};

}  // namespace kelkka
