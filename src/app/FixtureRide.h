// The recorded runs the tests keep as fixtures: how each is ridden (the autoplay on a
// course, or a script of presses, releases and tilts by frame), read from a JSON list, and
// the ride that records it in a fresh game.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AutoplayRun.h"
#include "replay/Replay.h"

namespace kelkka {

class Game;

struct FixtureRide {
    std::string name;
    AutoplayOptions options;
    // {frame, "press"|"release"|"axis", name, value}: replaces the autoplay rider.
    nlohmann::json script = nlohmann::json::array();
};

// Throws std::runtime_error on a malformed list.
std::vector<FixtureRide> ReadFixtureRides(const std::filesystem::path& file);

// Gives the game's scripted input the ride's script.
void LoadScript(Game& game, const FixtureRide& ride);

// Rides it in a fresh headless game with its own scratch store and returns the replay.
replay::Replay RecordFixture(const FixtureRide& ride);

// The summary a fixture's expectations file holds, and what differs between two of them
// ("time: 64.93 -> 65.1"), empty when they are the same.
nlohmann::json OutcomeJson(const replay::ReplayOutcome& outcome);
std::vector<std::string> OutcomeChanges(const nlohmann::json& before, const nlohmann::json& after);

}  // namespace kelkka
