// Registers the components for trying parts out in a scene under their names in scene files.
#pragma once

namespace kelkka {

void RegisterDebugComponents();

}  // namespace kelkka
