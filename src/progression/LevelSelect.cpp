/*
 * Registers the course row by name, its price labels and SetLevelID included.
 */
#include "progression/LevelSelect.h"

#include "platform/core/Reflect.h"

namespace kelkka {

void LevelSelect::Reflect(platform::Reflector& r) {
    ReflectRow(r, "levelTexts");
    r.Operation("SetLevelID", [this](int num) { SetLevelID(num); });
}

}  // namespace kelkka
