// Registers the trick detector under its name in scene files.
#pragma once

namespace kelkka {

void RegisterTrickComponents();

}  // namespace kelkka
