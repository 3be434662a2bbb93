// The root of the on-screen race controls: it hides them, at start, on a device without a
// touch screen, where keys and gamepads drive instead.
#pragma once

#include "platform/core/Component.h"

namespace platform {

class TouchControls : public Component {
public:
    bool onlyOnTouchScreens = true;

    void Reflect(Reflector& r) override;
    void Start() override;
};

}  // namespace platform
