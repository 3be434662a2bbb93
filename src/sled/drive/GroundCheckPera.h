// Ground sensor for the rear of the sled: publishes whether its trigger touches anything.
#pragma once

#include "sled/drive/GroundSensor.h"

namespace kelkka {

class GroundCheckPera : public GroundSensor {
public:
    GroundCheckPera() : GroundSensor(&RaceFlags::groundCheckPeraMaassa) {}

    static bool GroundedPera() { return SharedRaceFlags().groundCheckPeraMaassa; }
    static void SetGroundedPera(bool value) { SharedRaceFlags().groundCheckPeraMaassa = value; }
};

}  // namespace kelkka
