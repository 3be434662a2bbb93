// An on-screen touch control placed on a user-interface image: while any finger (or the
// mouse) holds it, it holds a virtual button ("Accelerator", "Brake") or pushes a virtual
// axis ("Horizontal") by `axisValue`, so throttle and tilt can be held at once. Like any
// control it shows its pressed colour on its target graphic while held.
#pragma once

#include <string>

#include "platform/ui/Selectable.h"

namespace platform {

class VirtualButton : public Selectable {
public:
    std::string buttonName;  // the virtual button held, or empty
    std::string axisName;    // the virtual axis pushed, or empty
    float axisValue = 0.0f;  // -1 tilts left, +1 right

    void Reflect(Reflector& r) override;
};

}  // namespace platform
