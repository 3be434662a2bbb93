#include "race/FuelTank.h"

#include "platform/core/Reflect.h"

namespace kelkka {

bool FuelTank::BurnFuel() {
    TotalFuel -= FuelVal;
    // The test follows the burn, so a level of exactly 0 still counts as fuel, and each further
    // tick below 0 reports true again.
    if (TotalFuel >= 0.0f) return false;
    fuelFinished = true;
    return true;
}

void FuelTank::ReflectTank(platform::Reflector& r) {
    r.Field("TotalFuel", TotalFuel);
    r.Field("FuelTime", FuelTime);
    r.Field("FuelVal", FuelVal);
    r.Field("fuelFinished", fuelFinished);
}

}  // namespace kelkka
