#pragma once

namespace kelkka {

void RegisterMenusComponents();

}  // namespace kelkka
