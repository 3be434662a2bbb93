// Registers the physics props' components under their names in scene files.
#pragma once

namespace kelkka {

void RegisterPropsComponents();

}  // namespace kelkka
