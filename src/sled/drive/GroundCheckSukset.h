// Ground sensor for the front skis: publishes whether its trigger touches anything.
#pragma once

#include "sled/drive/GroundSensor.h"

namespace kelkka {

class GroundCheckSukset : public GroundSensor {
public:
    GroundCheckSukset() : GroundSensor(&RaceFacts::groundCheckSuksetMaassa) {}

    static bool GroundedSukset() { return RaceState::Current().groundCheckSuksetMaassa; }
    static void SetGroundedSukset(bool value) { RaceState::Current().groundCheckSuksetMaassa = value; }
};

}  // namespace kelkka
