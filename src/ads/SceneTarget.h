// The scene object a bound operation names by its path ("Canvas/WatchVideo"), for the
// operations that take a scene object: buttons pass only fixed texts and numbers.
#pragma once

#include <string_view>

namespace platform {
class Engine;
}  // namespace platform

namespace ads {

// Deactivates the active object at `path`; a path that leads to no active object is a
// mistake in the scene's data and is logged.
void DeactivateTarget(platform::Engine& engine, std::string_view path);

}  // namespace ads
