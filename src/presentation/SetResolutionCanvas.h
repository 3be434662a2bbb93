// Applies the player's stored resolution choice when it is created.
#pragma once

#include "platform/core/Component.h"

namespace kelkka {

class SetResolutionCanvas : public platform::Component {
public:
    void Awake() override;
};

}  // namespace kelkka
