// The keys a player chose for the race's actions, over the shipped input map: each action
// ("Accelerator", "Brake", the "Horizontal" axis's two sides, "Pause") has one keyboard key
// of the player's in place of the map's keyboard keys; a gamepad's keys ("pad_...") stay.
// Keys are stored as SDL key names ("Up", "Left Shift"); the input map names keys in lower
// case ("up", "left shift").
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputMap.h"

namespace platform {

struct KeyAction {
    std::string_view storeKey;  // where the player's key is kept
    std::string_view input;     // the button or axis it feeds
    int side;                   // for an axis: -1 or +1; 0 for a button
    std::string_view caption;   // as the settings panel names it
};

inline constexpr std::array<KeyAction, 5> KEY_ACTIONS{{
    {"KeyAccelerator", "Accelerator", 0, "Throttle"},
    {"KeyBrake", "Brake", 0, "Brake"},
    {"KeyLeft", "Horizontal", -1, "Drive back"},
    {"KeyRight", "Horizontal", 1, "Drive on"},
    {"KeyPause", "Pause", 0, "Pause"},
}};

// `stored` gives the player's SDL key name for a store key, or "" for none (the map's keys).
using StoredKeys = std::function<std::string(std::string_view storeKey)>;
// A key the player chose for one action is taken from the shipped keys of the others.
InputMap WithPlayerKeys(InputMap map, const StoredKeys& stored);
// The store keys whose chosen key is `inputName` (in the map's names): a new choice of that
// key for another action clears them, so no key is chosen twice.
std::vector<std::string_view> StoreKeysHolding(std::string_view inputName, const StoredKeys& stored);

// The keyboard keys the map gives an action (no pad keys), in the map's names.
std::vector<std::string> KeyboardKeys(const InputMap& map, const KeyAction& action);

// "Left Shift" -> "left shift", and back (each word capitalised, as SDL names keys).
std::string InputKeyName(std::string_view sdlName);
std::string SdlKeyName(std::string_view inputName);

// Whether any button or axis of the map is fed by the key (in the map's names).
bool IsBound(const InputMap& map, std::string_view inputName);

// A gamepad's key ("pad_a", "pad_leftx-"): never bound by the player's keyboard choices.
bool IsPadKey(std::string_view inputName);

}  // namespace platform
