// Keeps a rock rolling: a constant torque on its rigid body every physics step.
#pragma once

#include "platform/core/Component.h"

namespace platform {
class Rigidbody2D;
}

namespace kelkka {

class RollingRock : public platform::Component {
public:
    float rollTorque = 0.0f;  // counter-clockwise positive, in the engine's degree units
    platform::Handle<platform::Rigidbody2D> rigidbody2;  // the own rigid body, found at start

    void Reflect(platform::Reflector& r) override;
    void Start() override;
    void FixedUpdate() override;
};

}  // namespace kelkka
