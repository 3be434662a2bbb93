/*
 * Decides when the grip is lost; the caller owns the flags and the counter.
 */
#include "sled/rider/GripRelease.h"

#include <cmath>

namespace kelkka {

bool TarkistaKyparaRule(bool kyparaMaassa, bool& hajotaSidos, bool& oteKirposi) {
    if (!kyparaMaassa || !hajotaSidos) return false;
    const bool breakGrip = !oteKirposi;
    hajotaSidos = false;
    oteKirposi = true;
    return breakGrip;
}

bool OnItsBackTooLong(float sledAngleDegrees, int& checksOnBack) {
    // Folds whole turns away: 350 becomes 10, near upright, and 190 becomes 170, on its back.
    const float fromUpright = std::abs(std::remainder(sledAngleDegrees, 360.0f));
    checksOnBack = fromUpright > 120.0f ? checksOnBack + 1 : 0;
    return checksOnBack >= kChecksOnItsBack;
}

}  // namespace kelkka
