// The controls as a new rider is told them on the first ride: the keys of the input map, or
// on a touch screen what the on-screen controls do.
#pragma once

#include <string>
#include <string_view>

namespace platform {
struct InputMap;
}

namespace kelkka {

// "Up / W: throttle   Down / S: brake   Left / Right, A / D: back / on   Esc: pause", from the
// keyboard keys bound to "Accelerator", "Brake", the "Horizontal" axis and "Pause" (a
// gamepad's are left out). A control with no key is left out.
std::string KeyboardControlsText(const platform::InputMap& map);

// The on-screen controls, for a touch screen.
std::string_view TouchControlsText();

// A key name as the input map writes it ("left", "keypad enter") as a player reads it on
// the keyboard ("Left", "Keypad Enter", "Esc").
std::string KeyCaption(std::string_view key);

}  // namespace kelkka
