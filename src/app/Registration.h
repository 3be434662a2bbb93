// Every component type the scene files can name, registered once per program.
#pragma once

namespace kelkka {

void RegisterGameComponents();

}  // namespace kelkka
