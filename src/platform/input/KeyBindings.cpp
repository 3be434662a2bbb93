/*
 * Lays the player's chosen keys over an input map and looks up which keys a map holds. Keys()
 * finds the one list an action feeds, and both the overlay and the listing work through it. Names
 * are compared exactly, so stored names pass through InputKeyName before they are compared or put
 * in a map.
 */
#include "platform/input/KeyBindings.h"

#include <algorithm>
#include <cctype>

namespace platform {
namespace {

// Side 0 matches buttons only and any other side axes only. The pointer leads into `map`, so it
// holds only while the map and its vectors stay as they are; nullptr means the map has no such
// input.
std::vector<std::string>* Keys(InputMap& map, const KeyAction& action) {
    for (auto& button : map.buttons) {
        if (action.side == 0 && button.name == action.input) return &button.keys;
    }
    for (auto& axis : map.axes) {
        if (action.side != 0 && axis.name == action.input) {
            return action.side < 0 ? &axis.negative : &axis.positive;
        }
    }
    return nullptr;
}

}  // namespace

bool IsPadKey(std::string_view inputName) { return inputName.starts_with("pad_"); }

bool IsBound(const InputMap& map, std::string_view inputName) {
    const auto has = [&](const std::vector<std::string>& keys) {
        return std::find(keys.begin(), keys.end(), inputName) != keys.end();
    };
    for (const auto& button : map.buttons) {
        if (has(button.keys)) return true;
    }
    for (const auto& axis : map.axes) {
        if (has(axis.negative) || has(axis.positive)) return true;
    }
    return false;
}

std::string InputKeyName(std::string_view sdlName) {
    std::string name(sdlName);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

std::string SdlKeyName(std::string_view inputName) {
    std::string name(inputName);
    bool wordStart = true;
    for (char& c : name) {
        if (wordStart) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        wordStart = c == ' ';
    }
    return name;
}

InputMap WithPlayerKeys(InputMap map, const StoredKeys& stored) {
    std::vector<std::string> chosen;
    // All choices are gathered before any list is edited, because an action without one must also
    // give up keys chosen for later actions. With "Up" stored for the brake alone, an accelerator
    // list of "up", "pad_a" keeps just "pad_a".
    for (const KeyAction& action : KEY_ACTIONS) chosen.push_back(InputKeyName(stored(action.storeKey)));
    for (size_t i = 0; i < KEY_ACTIONS.size(); ++i) {
        std::vector<std::string>* keys = Keys(map, KEY_ACTIONS[i]);
        if (!keys) continue;
        if (chosen[i].empty()) {
            // A shipped key the player gave another action is that action's alone: one key
            // holding throttle and brake at once would be neither.
            std::erase_if(*keys, [&](const std::string& k) {
                return std::find(chosen.begin(), chosen.end(), k) != chosen.end();
            });
            continue;
        }
        // The old keyboard keys go before the chosen one is inserted, or this pass would erase
        // that too.
        std::erase_if(*keys, [](const std::string& k) { return !IsPadKey(k); });
        keys->insert(keys->begin(), chosen[i]);
    }
    return map;
}

// An empty `inputName` would match every action without a stored key. The views returned point
// into KEY_ACTIONS, not into the stored strings.
std::vector<std::string_view> StoreKeysHolding(std::string_view inputName, const StoredKeys& stored) {
    std::vector<std::string_view> holding;
    for (const KeyAction& action : KEY_ACTIONS) {
        if (InputKeyName(stored(action.storeKey)) == inputName) holding.push_back(action.storeKey);
    }
    return holding;
}

std::vector<std::string> KeyboardKeys(const InputMap& map, const KeyAction& action) {
    // Keys() needs a map it may change, so it searches a copy.
    InputMap copy = map;
    std::vector<std::string> keys;
    if (const auto* all = Keys(copy, action)) {
        for (const auto& k : *all) {
            if (!IsPadKey(k)) keys.push_back(k);
        }
    }
    return keys;
}

}  // namespace platform
