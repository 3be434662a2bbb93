// Stretches the sprite on its object over the main camera's whole view, once, when it is
// created: a menu background that fits any screen.
#pragma once

#include "platform/core/Component.h"

namespace kelkka {

class FullscreenSprite : public platform::Component {
public:
    void Awake() override;
};

}  // namespace kelkka
