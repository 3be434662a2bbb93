// Ground sensor for the front skis: publishes whether its trigger touches anything.
#pragma once

#include "sled/drive/GroundSensor.h"

namespace kelkka {

class GroundCheckSukset : public GroundSensor {
public:
    GroundCheckSukset() : GroundSensor(&RaceFlags::groundCheckSuksetMaassa) {}

    static bool GroundedSukset() { return SharedRaceFlags().groundCheckSuksetMaassa; }
    static void SetGroundedSukset(bool value) { SharedRaceFlags().groundCheckSuksetMaassa = value; }
};

}  // namespace kelkka
