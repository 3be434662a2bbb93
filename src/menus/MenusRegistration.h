// The menu components by the names scene files use.
#pragma once

namespace kelkka {

void RegisterMenusComponents();

}  // namespace kelkka
