// The progression components by the names scene files use.
#pragma once

namespace kelkka {

void RegisterProgressionComponents();

}  // namespace kelkka
