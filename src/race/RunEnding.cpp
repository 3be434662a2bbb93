/*
 * Reads the ending from the race controller's flags on each call and stores nothing.
 */
#include "race/RunEnding.h"

#include "race/GameManager.h"

namespace kelkka {

std::string RunEnding(const GameManager& gm) {
    if (gm.Maalissa) return "finish";
    // Tested before the fuel, so a crash with an empty tank reads as "crash".
    if (gm.irroitettuOtteesta) return "crash";
    if (gm.fuelFinished) return "fuel";
    return "";
}

bool RunHasEnded(const GameManager& gm) { return !RunEnding(gm).empty(); }

}  // namespace kelkka
