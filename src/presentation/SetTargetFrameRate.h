// Switches vertical sync off and aims at 50 frames a second, when it is created.
#pragma once

#include "platform/core/Component.h"

namespace kelkka {

class SetTargetFrameRate : public platform::Component {
public:
    static constexpr int kFrameRate = 50;

    void Awake() override;
};

}  // namespace kelkka
