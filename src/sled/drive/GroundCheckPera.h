// Ground sensor for the rear of the sled: publishes whether its trigger touches anything.
#pragma once

#include "sled/drive/GroundSensor.h"

namespace kelkka {

class GroundCheckPera : public GroundSensor {
public:
    GroundCheckPera() : GroundSensor(&RaceFacts::groundCheckPeraMaassa) {}

    static bool GroundedPera() { return RaceState::Current().groundCheckPeraMaassa; }
    static void SetGroundedPera(bool value) { RaceState::Current().groundCheckPeraMaassa = value; }
};

}  // namespace kelkka
