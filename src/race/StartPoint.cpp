#include "race/StartPoint.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"

namespace kelkka {

void StartPoint::Reflect(platform::Reflector& r) { r.Field("cars", cars); }

void StartPoint::Start() {
    if (cars.empty()) {
        platform::LogError("StartPoint: no sled templates");
        return;
    }
    int index = savedstate::SPrefs::GetInt(savedstate::keys::SelectedCar);
    // A stored number without a template (a sled from a newer version, a damaged entry)
    // still gets the player a ride: the first sled.
    if (index < 0 || index >= static_cast<int>(cars.size()) || !cars[index]) {
        platform::LogWarning("StartPoint: no sled " + std::to_string(index) + ", placing sled 0");
        index = 0;
    }
    engine().Instantiate(cars[index]->name, transform().position(), transform().rotation());
}

}  // namespace kelkka
