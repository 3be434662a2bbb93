#include "race/LahtoCheck.h"

#include "racestate/RaceState.h"

namespace kelkka {

bool LahtoCheck::StartHappened() { return RaceState::Current().lahtoTapahtui; }
void LahtoCheck::SetStartHappened(bool value) { RaceState::Current().lahtoTapahtui = value; }

void LahtoCheck::Start() { SetStartHappened(false); }

// Any collider counts, whatever its tag or layer: a rider's limb swinging out starts the clock.
void LahtoCheck::OnTriggerExit2D(platform::Collider2D& /*other*/) { SetStartHappened(true); }

}  // namespace kelkka
