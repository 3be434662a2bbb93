// The player's own keys (stored under "KeyAccelerator", "KeyBrake", "KeyLeft", "KeyRight",
// "KeyPause") over the shipped input map, put in force on the engine's virtual input at
// once: the race's settings loader does it as a race starts, the keys panel after every change.
#pragma once

#include <string_view>

namespace platform {
class Engine;
}

namespace kelkka {

void ApplyPlayerKeys(platform::Engine& engine);
// Stores `inputName` (the map's key name) as the player's key under `storeKey`, takes it from
// any other action that had it chosen, and puts the keys in force.
void ChoosePlayerKey(platform::Engine& engine, std::string_view storeKey, std::string_view inputName);

}  // namespace kelkka
