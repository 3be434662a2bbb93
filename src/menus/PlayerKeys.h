// The player's own keys (stored under "KeyAccelerator", "KeyBrake", "KeyLeft", "KeyRight",
// "KeyPause") over the shipped input map, put in force on the engine's virtual input at
// once: the race's settings loader does it as a race starts, the keys panel after every change.
#pragma once

namespace platform {
class Engine;
}

namespace kelkka {

void ApplyPlayerKeys(platform::Engine& engine);

}  // namespace kelkka
