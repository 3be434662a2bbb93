// The player's ghosts setting ("Ghosts": 3 on, 0 off). A store from before the setting has
// no key and rides with ghosts.
#pragma once

namespace kelkka {

bool GhostsOn();

}  // namespace kelkka
