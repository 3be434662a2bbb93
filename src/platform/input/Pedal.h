// A virtual button as one frame sees it: held, and its edges.
#pragma once

#include <string_view>

#include "platform/input/VirtualInput.h"

namespace platform {

struct PedalState {
    bool held = false;
    bool pressed = false;   // went down this frame
    bool released = false;  // went up this frame
};

inline PedalState ReadPedal(const VirtualInput& input, std::string_view name) {
    return {input.GetButton(name), input.GetButtonDown(name), input.GetButtonUp(name)};
}

}  // namespace platform
