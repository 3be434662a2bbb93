/*
 * Exposes the row's fields and makes SetCarID callable by name with a number.
 */
#include "progression/CarSelect.h"

#include "platform/core/Reflect.h"

namespace kelkka {

void CarSelect::Reflect(platform::Reflector& r) {
    ReflectRow(r, "levelTexts");
    r.Operation("SetCarID", [this](int num) { SetCarID(num); });
}

}  // namespace kelkka
