// The sled's sounds: the engine voice's roles, the backup voice's revolution layers, and
// the wind and snow around the sled.
#pragma once

#include <cstdint>
#include <functional>

#include "tools/soundgen/Synth.h"

namespace soundgen {

// A two-stroke engine: a combustion pulse per firing, a half-order burble, a little
// exhaust hiss, all low-passed at `brightness` Hz.
struct Engine {
    std::function<double(double)> firingAt;  // firing frequency in Hz at time t
    double brightness = 2000.0;
    double roughness = 0.3;  // 0 smooth … 1 ragged
    std::uint32_t seed = 1;
};
Samples EngineTone(const Engine& engine, double seconds);

// Loops (one overlap longer than they play, made seamless by MakeLoop in the catalogue).
Samples Idle(double seconds);
Samples Coasting(double seconds);
Samples Throttle(double seconds);
Samples Airborne(double seconds);
Samples FullRevs(double seconds);
Samples Layer(double firing, double seconds);  // a steady tone of the backup voice
Samples BrakeScrape(double seconds);
Samples Wind(double seconds);
Samples WindRush(double seconds);
Samples SnowSpray(double seconds);
Samples TrackClatter(double seconds);

// One-shots.
Samples RevUp();
Samples RevDown();
Samples Landing();
Samples EngineStart();
Samples EngineStop();
Samples Backfire();

}  // namespace soundgen
