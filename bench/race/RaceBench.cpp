// Whole autoplay races, headless: simulated seconds per wall second, heap allocations per
// frame in steady state, and the game components' share of the frame against the physics
// steps, measured in the same run. One JSON line per course.
//   race_bench [LEVEL ...]     (default: 0 1 2)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "app/AutoplayRun.h"
#include "app/Game.h"
#include "platform/core/Paths.h"
#include "platform/services/PrefsStore.h"
#include "race/AutoplayRider.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"

namespace {

constexpr int kWarmUpFrames = 300;
constexpr int kMeasuredFrames = 600;

struct SteadyState {
    double allocationsPerFrame = 0.0;
    double componentShareOfPhysics = 0.0;
    double componentMicrosPerFrame = 0.0;
    double physicsMicrosPerFrame = 0.0;
};

SteadyState MeasureSteadyState(int level) {
    kelkka::Game game;
    savedstate::SPrefs::SetInt(savedstate::keys::SelectedLevel, level);
    game.LoadScene("Level" + std::to_string(level));
    game.engine().CreateObject("AutoplayRider").AddComponent<kelkka::AutoplayRider>();
    game.Step(kWarmUpFrames);
    game.engine().EnableProfiling(true);
    const long long before = bench::allocations.load();
    game.Step(kMeasuredFrames);
    const long long allocations = bench::allocations.load() - before;
    const platform::FrameProfile& p = game.engine().profile();
    SteadyState s;
    s.allocationsPerFrame = static_cast<double>(allocations) / kMeasuredFrames;
    s.componentShareOfPhysics = p.fixedStepSeconds > 0 ? p.componentSeconds / p.fixedStepSeconds : 0;
    s.componentMicrosPerFrame = 1e6 * p.componentSeconds / kMeasuredFrames;
    s.physicsMicrosPerFrame = 1e6 * p.fixedStepSeconds / kMeasuredFrames;
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> levels;
    for (int i = 1; i < argc; ++i) levels.push_back(std::atoi(argv[i]));
    if (levels.empty()) levels = {0, 1, 2};
    const auto dir = std::filesystem::temp_directory_path() / "kelkka-race-bench";
    for (int level : levels) {
        std::filesystem::remove_all(dir);
        platform::SetPlayerDataDir(dir);
        platform::SetActivePrefsStore(nullptr);
        kelkka::AutoplayResult run;
        {
            kelkka::Game game;
            kelkka::AutoplayOptions options;
            options.level = level;
            run = kelkka::RunAutoplay(game, options);
        }
        const SteadyState steady = MeasureSteadyState(level);
        nlohmann::json line = {
            {"level", level},
            {"ending", run.ending},
            {"sim_seconds", run.simSeconds},
            {"wall_seconds", run.wallSeconds},
            {"sim_per_wall", run.wallSeconds > 0 ? run.simSeconds / run.wallSeconds : 0},
            {"allocations_per_frame", steady.allocationsPerFrame},
            {"component_share_of_physics", steady.componentShareOfPhysics},
            {"component_us_per_frame", steady.componentMicrosPerFrame},
            {"physics_us_per_frame", steady.physicsMicrosPerFrame}};
        std::printf("%s\n", line.dump().c_str());
    }
    platform::SetActivePrefsStore(nullptr);
    std::filesystem::remove_all(dir);
    return 0;
}
