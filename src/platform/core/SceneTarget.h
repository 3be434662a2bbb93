// The scene object a bound operation names by its path ("Canvas/WatchVideo"): buttons pass
// only fixed texts and numbers, so operations that show, hide or toggle an object take its
// path. A path that leads nowhere is a mistake in the scene's data and is logged, naming
// the operation.
#pragma once

#include <string_view>

namespace platform {

class Engine;

// Switches the object at `path` on or off, inactive objects included.
void SetTargetActive(Engine& engine, std::string_view path, bool active, std::string_view operation);
// On if it is off, off if it is on.
void ToggleTargetActive(Engine& engine, std::string_view path, std::string_view operation);

}  // namespace platform
