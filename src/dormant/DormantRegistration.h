// Registers the dormant components under their names in scene files, so that test scenes
// can still place them.
#pragma once

namespace kelkka {

void RegisterDormantComponents();

}  // namespace kelkka
