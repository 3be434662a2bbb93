// Stretches the sprite on its object over the main camera's whole view, once, when the scene
// starts: by then a camera placed before it has cropped itself to its picture, so the
// background covers the view that is shown on any screen.
#pragma once

#include "platform/core/Component.h"

namespace kelkka {

class FullscreenSprite : public platform::Component {
public:
    void Start() override;
};

}  // namespace kelkka
