// Moves its object with the arrow keys, at a fixed speed; a tool for trying things out in a
// scene, not part of riding.
#pragma once

#include "platform/core/Component.h"
#include "platform/input/VirtualInput.h"

namespace kelkka {

class Cntrl : public platform::Component {
public:
    float speed = 1.5f;  // units a second

    void Reflect(platform::Reflector& r) override;
    void Start() override;
    void Update() override;

private:
    const platform::VirtualInput* input_ = nullptr;
};

}  // namespace kelkka
