// Ground sensor for the sled as a whole: publishes whether its trigger touches anything.
#pragma once

#include "sled/drive/GroundSensor.h"

namespace kelkka {

class GroundCheck : public GroundSensor {
public:
    GroundCheck() : GroundSensor(&RaceFlags::groundCheckMaassa) {}

    static bool Grounded1() { return SharedRaceFlags().groundCheckMaassa; }
    static void SetGrounded1(bool value) { SharedRaceFlags().groundCheckMaassa = value; }
};

}  // namespace kelkka
