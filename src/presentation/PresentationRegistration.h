// The presentation components by the names scene files use.
#pragma once

namespace kelkka {

void RegisterPresentationComponents();

}  // namespace kelkka
