/*
 * Builds the record on first use; a reset assigns in place, so references already held stay valid.
 */
#include "race/RaceFlags.h"

namespace kelkka {

RaceFlags& SharedRaceFlags() {
    static RaceFlags flags;
    return flags;
}

void ResetRaceFlags() { SharedRaceFlags() = RaceFlags{}; }

}  // namespace kelkka
