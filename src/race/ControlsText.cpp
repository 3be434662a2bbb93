#include "race/ControlsText.h"

#include <cctype>
#include <vector>

#include "platform/input/InputMap.h"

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

const std::vector<std::string>* ButtonKeys(const platform::InputMap& map, std::string_view name) {
    for (const auto& button : map.buttons) {
        if (button.name == name) return &button.keys;
    }
    return nullptr;
}

void Add(std::string& text, const std::string& keys, std::string_view action) {
    if (keys.empty()) return;
    if (!text.empty()) text += SEPARATOR;
    text += keys + ": " + std::string(action);
}

}  // namespace

std::string KeyCaption(std::string_view key) {
    if (key == "escape") return "Esc";
    std::string caption(key);
    bool wordStart = true;
    for (char& c : caption) {
        if (wordStart) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        wordStart = c == ' ';
    }
    return caption;
}

std::string KeyboardControlsText(const platform::InputMap& map, std::string_view pauseKey) {
    std::string text;
    if (const auto* keys = ButtonKeys(map, "Accelerator")) Add(text, Keys(*keys), "throttle");
    if (const auto* keys = ButtonKeys(map, "Brake")) Add(text, Keys(*keys), "brake");
    for (const auto& axis : map.axes) {
        if (axis.name != "Horizontal") continue;
        // Pairs read left then right: "Left / Right, A / D".
        std::string pairs;
        for (std::size_t i = 0; i < axis.negative.size() && i < axis.positive.size(); ++i) {
            if (!pairs.empty()) pairs += ", ";
            pairs += KeyCaption(axis.negative[i]) + " / " + KeyCaption(axis.positive[i]);
        }
        // The axis drives the track (the body's tilt torque from it is too small to feel):
        // left drives it back, right drives it on without the throttle's nose-up torque.
        Add(text, pairs, "back / on");
    }
    Add(text, pauseKey.empty() ? "" : KeyCaption(pauseKey), "pause");
    return text;
}

std::string_view TouchControlsText() {
    return "\u25C0 \u25B6: back / on   BRAKE / GAS: brake and throttle   top right button: pause";
}

}  // namespace kelkka
