#include "race/FinishLine.h"

#include "platform/core/Reflect.h"
#include "platform/physics/Collider2D.h"
#include "race/RaceFlags.h"

namespace kelkka {

bool FinishLine::Maalissa() { return SharedRaceFlags().onkoMaalissa; }
void FinishLine::SetMaalissa(bool value) { SharedRaceFlags().onkoMaalissa = value; }

void FinishLine::Reflect(platform::Reflector& r) { r.Field("Maali", Maali); }

void FinishLine::Start() { SetMaalissa(false); }

void FinishLine::OnTriggerEnter2D(platform::Collider2D& other) {
    if (other.tag() != "Player") return;
    Maali = "Olet Maalissa";
    SetMaalissa(true);
}

}  // namespace kelkka
