#include "sled/rider/GripRelease.h"

namespace kelkka {

bool TarkistaKyparaRule(bool kyparaMaassa, bool& hajotaSidos, bool& oteKirposi) {
    if (!kyparaMaassa || !hajotaSidos) return false;
    const bool breakGrip = !oteKirposi;
    hajotaSidos = false;
    oteKirposi = true;
    return breakGrip;
}

}  // namespace kelkka
