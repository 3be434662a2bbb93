/*
 * Passes the engine's scene-change callback on to ResetRaceFlags; the engine argument is not
 * needed.
 */
#include "race/RaceFlagsReset.h"

#include "race/RaceFlags.h"

namespace kelkka {

void RaceFlagsReset::SceneChanging(platform::Engine& /*engine*/) { ResetRaceFlags(); }

}  // namespace kelkka
