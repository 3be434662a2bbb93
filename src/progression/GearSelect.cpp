/*
 * Registers the gear row by name, its price labels and SetGearID included.
 */
#include "progression/GearSelect.h"

#include "platform/core/Reflect.h"

namespace kelkka {

void GearSelect::Reflect(platform::Reflector& r) {
    ReflectRow(r, "gearTexts");
    r.Operation("SetGearID", [this](int num) { SetGearID(num); });
}

}  // namespace kelkka
