// The terrain components by the names scene files use.
#pragma once

namespace kelkka {

void RegisterTerrainComponents();

}  // namespace kelkka
