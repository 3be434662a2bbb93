// Registers the sled's components under their names in scene files.
#pragma once

namespace kelkka {

void RegisterSledComponents();

}  // namespace kelkka
