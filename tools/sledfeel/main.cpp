// Prints every feel figure of the three sleds as one JSON document: the rides on the sled
// test course, whole races by the autoplay rider and by a throttle-only rider from a
// first-run store, and Level0 at each garage level of engine and speed by the same three
// riders.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "app/FeelRides.h"

namespace {

constexpr int kSleds = 3;
constexpr int kCourses = 6;
constexpr int kGarageLevels = 9;
constexpr int kOutfits[] = {1, 3, 5};  // the lightest, a middle and the heaviest rider

}  // namespace

int main(int argc, char** argv) {
    // --quick: one rider per sled and no garage levels, for a fast look while tuning;
    // --rides: the test course's rides only; --garage: the garage levels only.
    const std::string mode = argc > 1 ? argv[1] : "";
    const bool quick = mode == "--quick";
    const bool ridesOnly = mode == "--rides";
    const bool garageOnly = mode == "--garage";
    using nlohmann::json;
    json out;
    if (mode == "--flat" && argc > 3) {
        // --flat LEVEL SLED: one autoplay race from a first-run store with every flight set
        // down flat on its landing slope.
        kelkka::AutoplayOptions o;
        o.level = std::atoi(argv[2]);
        o.sled = std::atoi(argv[3]);
        o.outfit = kOutfits[1];
        o.firstRun = true;
        std::printf("%s\n", kelkka::ToJson(kelkka::MeasureRace(o, {}, true)).dump(1).c_str());
        return 0;
    }
    if (mode == "--race" && argc > 3) {
        // --race LEVEL SLED [OUTFIT]: one autoplay race from a first-run store, the middle
        // rider unless another outfit is given.
        kelkka::AutoplayOptions o;
        o.level = std::atoi(argv[2]);
        o.sled = std::atoi(argv[3]);
        o.outfit = argc > 4 ? std::atoi(argv[4]) : kOutfits[1];
        o.firstRun = true;
        std::printf("%s\n", kelkka::ToJson(kelkka::MeasureRace(o)).dump(1).c_str());
        return 0;
    }
    for (int s = 0; s < kSleds && !garageOnly; ++s) {
        const std::string car = "Car" + std::to_string(s);
        out["sleds"][car] = {{"air", kelkka::ToJson(kelkka::MeasureAirControl(car))},
                             {"wheelie", kelkka::ToJson(kelkka::MeasureWheelie(car))},
                             {"stops", kelkka::ToJson(kelkka::MeasureStops(car))},
                             {"nose_down_30", kelkka::ToJson(kelkka::MeasureRoughLanding(car, -30.0f))},
                             {"tail_down_30", kelkka::ToJson(kelkka::MeasureRoughLanding(car, 30.0f))}};
        std::fprintf(stderr, "%s: course rides done\n", car.c_str());
    }
    for (int level = 0; level < kCourses && !ridesOnly && !garageOnly; ++level) {
        for (int s = 0; s < kSleds; ++s) {
            for (int outfit : kOutfits) {
                if (quick && outfit != kOutfits[1]) continue;
                for (bool throttleOnly : {false, true}) {
                    kelkka::AutoplayOptions o;
                    o.level = level;
                    o.sled = s;
                    o.outfit = outfit;
                    o.firstRun = true;
                    o.throttleOnly = throttleOnly;
                    json run = kelkka::ToJson(kelkka::MeasureRace(o));
                    run["level"] = level;
                    run["sled"] = s;
                    run["outfit"] = outfit;
                    run["rider"] = throttleOnly ? "throttle" : "autoplay";
                    out["races"].push_back(run);
                }
            }
        }
        // Every flight landed flat, by the middle rider, at a new player's levels and with the
        // engine and speed at the top.
        for (int s = 0; s < kSleds; ++s) {
            for (bool top : {false, true}) {
                kelkka::AutoplayOptions o;
                o.level = level;
                o.sled = s;
                o.outfit = kOutfits[1];
                o.firstRun = !top;
                const std::string id = std::to_string(s);
                const kelkka::StoredLevels levels =
                    top ? kelkka::StoredLevels{{"Engine" + id, kGarageLevels}, {"Speed" + id, kGarageLevels}}
                        : kelkka::StoredLevels{};
                json run = kelkka::ToJson(kelkka::MeasureRace(o, levels, true));
                run["level"] = level;
                run["sled"] = s;
                run["garage"] = top ? "top" : "first run";
                out["flat"].push_back(run);
            }
        }
        std::fprintf(stderr, "Level%d: races done\n", level);
    }
    for (int s = 0; s < kSleds && !quick && !ridesOnly; ++s) {
        for (const char* kind : {"Engine", "Speed"}) {
            for (int n = 0; n <= kGarageLevels; ++n) {
                for (int outfit : kOutfits) {
                    kelkka::AutoplayOptions o;
                    o.sled = s;
                    o.outfit = outfit;
                    const std::string id = std::to_string(s);
                    const kelkka::RaceFeel feel = kelkka::MeasureRace(o, {{kind + id, n}});
                    out["garage"].push_back({{"sled", s}, {"kind", kind}, {"level", n}, {"outfit", outfit},
                                             {"ending", feel.result.ending}, {"time", feel.result.time}});
                }
            }
        }
    }
    std::printf("%s\n", out.dump(1).c_str());
    return 0;
}
