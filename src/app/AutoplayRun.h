// A whole race ridden by the autoplay rider, headless, and what came of it: the summary
// `kelkka --headless --autoplay` prints and the scenario tests read.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace replay {
struct Replay;
}

namespace kelkka {

class Game;

struct AutoplayOptions {
    int level = 0;
    int sled = 0;
    int outfit = 1;
    bool backFlips = false;
    bool throttleOnly = false;  // the rider holds the throttle and nothing else
    // Writes the first-run defaults before the race, as the main menu does for a new player.
    bool firstRun = false;
    // Off: nobody rides but what the game's scripted input was given (ScriptedInput).
    bool autoRider = true;
    double maxSimSeconds = 900.0;  // a run that neither ends nor runs dry stops here
    // Scene time stands still at time scale 0, so a scene frozen without an ending would
    // never reach the limit above: frames and wall time bound every run as well.
    std::uint64_t maxFrames = 0;  // 0: the frames of maxSimSeconds, and two minutes more
    double maxWallSeconds = 600.0;
    // When set, a CSV line every tenth frame: the sled's x, y, pitch, speed and contacts, the
    // pedals and tilt held, and the track's motor speed, for tuning sleds, courses and the
    // rider.
    std::string tracePath;
    // Called after every frame of the run, for measurements.
    std::function<void()> afterFrame;
};

struct AutoplayResult {
    std::string ending;  // "finish", "crash", "fuel", or "timeout" (a run that never ended)
    float time = 0.0f;   // race seconds
    int coins = 0;       // the run's
    int backflips = 0;
    int frontflips = 0;
    float distance = 0.0f;
    std::uint64_t frames = 0;
    double simSeconds = 0.0;
    double wallSeconds = 0.0;
    // The sled body at the end: x, y, rotation (degrees), velocity x and y, spin (degrees/s).
    std::array<float, 6> pose{};

    nlohmann::json ToJson() const;
};

// Writes the choices to the store, loads "Level"+level, rides it until the run is over and
// the end menu froze the scene. With `recording`, the run's replay is written there. A
// course without a race controller is a SceneError.
AutoplayResult RunAutoplay(Game& game, const AutoplayOptions& options,
                           replay::Replay* recording = nullptr);

}  // namespace kelkka
