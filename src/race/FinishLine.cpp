/*
 * Clears a flag in the shared race state when the scene starts and raises it when a collider
 * tagged "Player" enters; other tags change nothing, and leaving does not lower it.
 */
#include "race/FinishLine.h"

#include "platform/core/Reflect.h"
#include "platform/physics/Collider2D.h"
#include "racestate/RaceState.h"

namespace kelkka {

bool FinishLine::Maalissa() { return RaceState::Current().onkoMaalissa; }
void FinishLine::SetMaalissa(bool value) { RaceState::Current().onkoMaalissa = value; }

void FinishLine::Reflect(platform::Reflector& r) { r.Field("Maali", Maali); }

void FinishLine::Start() { SetMaalissa(false); }

void FinishLine::OnTriggerEnter2D(platform::Collider2D& other) {
    if (other.tag() != "Player") return;
    Maali = "Olet Maalissa";
    SetMaalissa(true);
}

}  // namespace kelkka
