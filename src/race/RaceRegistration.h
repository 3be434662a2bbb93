// The race components by the names scene files use.
#pragma once

namespace kelkka {

void RegisterRaceComponents();

}  // namespace kelkka
