#include "race/ControlsText.h"

#include <vector>

#include "platform/input/InputMap.h"
#include "platform/input/KeyBindings.h"

namespace kelkka {
namespace {

constexpr std::string_view SEPARATOR = "   ";

std::string Keys(const std::vector<std::string>& keys) {
    std::string text;
    for (const std::string& key : keys) {
        if (!text.empty()) text += " / ";
        text += KeyCaption(key);
    }
    return text;
}

void Add(std::string& text, const std::string& keys, std::string_view action) {
    if (keys.empty()) return;
    if (!text.empty()) text += SEPARATOR;
    text += keys + ": " + std::string(action);
}

}  // namespace

std::string KeyCaption(std::string_view key) {
    if (key == "escape") return "Esc";
    return platform::SdlKeyName(key);
}

std::string KeyboardControlsText(const platform::InputMap& map) {
    using platform::KEY_ACTIONS;
    using platform::KeyboardKeys;
    std::string text;
    Add(text, Keys(KeyboardKeys(map, KEY_ACTIONS[0])), "throttle");
    Add(text, Keys(KeyboardKeys(map, KEY_ACTIONS[1])), "brake");
    // Pairs read back then forward: "Left / Right, A / D". The axis drives the track (the
    // body's tilt torque from it is too small to feel): left drives it back, right drives it
    // on without the throttle's nose-up torque.
    const auto back = KeyboardKeys(map, KEY_ACTIONS[2]);
    const auto forward = KeyboardKeys(map, KEY_ACTIONS[3]);
    std::string pairs;
    for (std::size_t i = 0; i < back.size() && i < forward.size(); ++i) {
        if (!pairs.empty()) pairs += ", ";
        pairs += KeyCaption(back[i]) + " / " + KeyCaption(forward[i]);
    }
    Add(text, pairs, "back / on");
    Add(text, Keys(KeyboardKeys(map, KEY_ACTIONS[4])), "pause");
    return text;
}

std::string_view TouchControlsText() {
    return "\u25C0 \u25B6: back / on   BRAKE / GAS: brake and throttle   top right button: pause";
}

}  // namespace kelkka
