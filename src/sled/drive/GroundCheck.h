// Ground sensor for the sled as a whole: publishes whether its trigger touches anything.
#pragma once

#include "sled/drive/GroundSensor.h"

namespace kelkka {

class GroundCheck : public GroundSensor {
public:
    GroundCheck() : GroundSensor(&RaceFacts::groundCheckMaassa) {}

    static bool Grounded1() { return RaceState::Current().groundCheckMaassa; }
    static void SetGrounded1(bool value) { RaceState::Current().groundCheckMaassa = value; }
};

}  // namespace kelkka
