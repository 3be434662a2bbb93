/*
 * Turns a JSON list of rides into recorded replays and puts their outcomes in a form that can be
 * compared. Each list entry becomes one FixtureRide, and RecordFixture rides it in a game of its
 * own, giving the game any script before the first frame. An outcome becomes a JSON object, and
 * two such objects are compared key by key into lines of text.
 */
#include "app/FixtureRide.h"

#include <fstream>
#include <stdexcept>

#include "app/Game.h"
#include "app/ScratchDataDir.h"

namespace kelkka {

std::vector<FixtureRide> ReadFixtureRides(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    const nlohmann::json list = nlohmann::json::parse(in);
    std::vector<FixtureRide> rides;
    for (const nlohmann::json& j : list) {
        FixtureRide r;
        r.name = j.at("name").get<std::string>();
        r.options.level = j.at("level").get<int>();
        r.options.sled = j.value("sled", 0);
        r.options.outfit = j.value("outfit", 1);
        r.options.backFlips = j.value("backflips", false);
        // The fallback is the field's own value, so an entry without max_seconds keeps the default
        // of AutoplayOptions.
        r.options.maxSimSeconds = j.value("max_seconds", r.options.maxSimSeconds);
        r.script = j.value("script", nlohmann::json::array());
        // An empty list counts as no script, so the autoplay rides that entry too.
        r.options.autoRider = r.script.empty();
        rides.push_back(std::move(r));
    }
    return rides;
}

void LoadScript(Game& game, const FixtureRide& ride) {
        for (const nlohmann::json& step : ride.script) {
            const auto frame = step.at(0).get<std::uint64_t>();
            const auto action = step.at(1).get<std::string>();
            const auto name = step.at(2).get<std::string>();
            if (action == "press") {
                game.script().Press(frame, name);
            } else if (action == "release") {
                game.script().Release(frame, name);
            } else if (action == "axis") {
                // Only an axis step needs a fourth element, the value.
                game.script().SetAxis(frame, name, step.at(3).get<float>());
            } else {
                throw std::runtime_error(ride.name + ": unknown script action " + action);
            }
        }
}

replay::Replay RecordFixture(const FixtureRide& ride) {
    // Declared before the game, so it is destroyed after it and the data folder outlasts the game.
    ScratchDataDir scratch("fixture");
    GameOptions options;
    options.dataDir = scratch.path();
    options.scriptedHttp = true;
    replay::Replay recorded;
    {
        Game game(options);
        LoadScript(game, ride);
        RunAutoplay(game, ride.options, &recorded);
    }
    return recorded;
}

nlohmann::json OutcomeJson(const replay::ReplayOutcome& o) {
    return {{"ending", o.ending},         {"time", o.time},
            {"coins", o.coins},           {"distance", o.distance},
            {"frames", o.frames},         {"backflips", o.backflips},
            {"frontflips", o.frontflips}, {"pose", {o.x, o.y, o.angle, o.vx, o.vy, o.spin}}};
}

std::vector<std::string> OutcomeChanges(const nlohmann::json& before, const nlohmann::json& after) {
    std::vector<std::string> changes;
    for (const auto& [key, value] : after.items()) {
        // A key the old summary lacks reads as null, giving a line such as "coins: null -> 12".
        const nlohmann::json old = before.contains(key) ? before.at(key) : nlohmann::json();
        if (old != value) changes.push_back(key + ": " + old.dump() + " -> " + value.dump());
    }
    return changes;
}

}  // namespace kelkka
