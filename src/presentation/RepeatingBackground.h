// Moves a background tile ahead by two tile lengths once it is past one tile length.
#pragma once

#include "platform/core/Component.h"

namespace kelkka {

class RepeatingBackground : public platform::Component {
public:
    float groundHorizontalLength = 0.0f;  // the width of the own box collider

    void Awake() override;
    void Update() override;
    void Reflect(platform::Reflector& r) override;
};

}  // namespace kelkka
