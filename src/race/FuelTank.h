// The fuel tank: it burns a fixed amount on a fixed tick from the race's set-up on, in
// every state of the run, and is finished once it goes below 0.
#pragma once

namespace platform {
class Reflector;
}

namespace kelkka {

struct FuelTank {
    float TotalFuel = 100.0f;
    float FuelTime = 0.17f;  // seconds of scene time between ticks
    float FuelVal = 0.3f;    // burnt per tick
    bool fuelFinished = false;

    // One tick: burns FuelVal; true when the tank is below 0 after it. A finished tank
    // stays finished, refuelled or not.
    bool BurnFuel();
    // A refuel sets the level; it does not add to it.
    void Refuel(int value) { TotalFuel = static_cast<float>(value); }

    void ReflectTank(platform::Reflector& r);
};

}  // namespace kelkka
