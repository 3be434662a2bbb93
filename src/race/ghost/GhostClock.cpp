#include "race/ghost/GhostClock.h"

#include "platform/core/Engine.h"
#include "race/GameManager.h"

namespace kelkka {

std::optional<float> GhostClock(const GameManager& gm) {
    if (!gm.lahtoTapahtui) return std::nullopt;
    // Worked out as the race controller works out its clock, float for float.
    return static_cast<float>(gm.engine().time().time()) - gm.startTime;
}

}  // namespace kelkka
