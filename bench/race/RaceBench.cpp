// Whole autoplay races, headless: simulated seconds per wall second for every sled (the goal
// is 120), heap allocations per frame in steady state, the game components' share of the
// frame against the physics steps, and the frame cost near the end of the race against its
// start (the goal is at most 1.05), measured in the same run. One JSON line per course.
//   race_bench [LEVEL ...]     (default: every course, 0 to 5)
#include <algorithm>
#include <chrono>
#include <cstdint>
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
#include "platform/services/prefs/PrefsStore.h"
#include "race/AutoplayRider.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"

namespace {

// Frames stepped before the first window, to keep the cost of starting the race out of the steady
// figures.
constexpr int kWarmUpFrames = 300;
constexpr int kMeasuredFrames = 600;
constexpr int kSleds = 3;

// Averages per frame over one window of kMeasuredFrames.
struct Window {
    double allocationsPerFrame = 0.0;
    double componentMicrosPerFrame = 0.0;
    double physicsMicrosPerFrame = 0.0;
    double wallMicrosPerFrame = 0.0;
};

Window Measure(kelkka::Game& game) {
    platform::Engine& engine = game.engine();
    // The profile's totals are divided by kMeasuredFrames below, so they have to cover this window
    // alone. Profiling is therefore switched on anew at the start of each one.
    engine.EnableProfiling(true);
    const long long before = bench::allocations.load();
    const auto start = std::chrono::steady_clock::now();
    game.Step(kMeasuredFrames);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long long allocations = bench::allocations.load() - before;
    const platform::FrameProfile& p = engine.profile();
    Window w;
    w.allocationsPerFrame = static_cast<double>(allocations) / kMeasuredFrames;
    // Seconds over the window become microseconds a frame: 0.6 seconds over 600 frames is 1000.
    w.componentMicrosPerFrame = 1e6 * p.componentSeconds / kMeasuredFrames;
    w.physicsMicrosPerFrame = 1e6 * p.fixedStepSeconds / kMeasuredFrames;
    w.wallMicrosPerFrame = 1e6 * wall / kMeasuredFrames;
    return w;
}

struct StartAndEnd {
    Window start;
    Window end;
};

// The same ride as the autoplay run of sled 0 (the rider is deterministic), measured after
// the warm-up and again in the window that ends a few seconds before the run ended.
StartAndEnd MeasureStartAndEnd(int level, std::uint64_t runFrames) {
    kelkka::Game game;
    // The choices are stored before the scene is loaded, so they are in place when the race
    // starts.
    savedstate::SPrefs::SetInt(savedstate::keys::SelectedLevel, level);
    savedstate::SPrefs::SetInt(savedstate::keys::SelectedCar, 0);
    savedstate::SPrefs::SetInt(savedstate::keys::SelectedGear, 1);
    game.LoadScene("Level" + std::to_string(level));
    game.engine().CreateObject("AutoplayRider").AddComponent<kelkka::AutoplayRider>();
    game.Step(kWarmUpFrames);
    StartAndEnd m;
    m.start = Measure(game);
    // The window ends 300 frames before the run did: for 3000 frames it covers 2100 to 2700. The
    // cast to a signed type matters for short runs, where 800 frames give -100 instead of wrapping
    // round to a huge number.
    const auto endWindowStart = static_cast<long long>(runFrames) - 300 - kMeasuredFrames;
    const long long now = static_cast<long long>(game.engine().time().frameCount());
    // In a run of 1800 frames or fewer the start window already reaches this point, so nothing is
    // skipped and the end window follows straight on.
    if (endWindowStart > now) game.Step(static_cast<int>(endWindowStart - now));
    m.end = Measure(game);
    return m;
}

// Gives 0 when there is nothing to divide by, which keeps infinities out of the JSON.
double Ratio(double a, double b) { return b > 0 ? a / b : 0; }

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> levels;
    for (int i = 1; i < argc; ++i) levels.push_back(std::atoi(argv[i]));
    if (levels.empty()) levels = {0, 1, 2, 3, 4, 5};
    const auto dir = std::filesystem::temp_directory_path() / "kelkka-race-bench";
    for (int level : levels) {
        // Each course begins with an empty data directory and no active store, so that what one
        // course saved does not carry over into the next.
        std::filesystem::remove_all(dir);
        platform::SetPlayerDataDir(dir);
        platform::SetActivePrefsStore(nullptr);
        nlohmann::json sleds = nlohmann::json::array();
        std::uint64_t sled0Frames = 0;
        // Higher than any real rate, so the first sled's result replaces it.
        double slowest = 1e9;
        for (int sled = 0; sled < kSleds; ++sled) {
            kelkka::Game game;
            kelkka::AutoplayOptions options;
            options.level = level;
            options.sled = sled;
            const kelkka::AutoplayResult run = kelkka::RunAutoplay(game, options);
            // MeasureStartAndEnd rides sled 0 again and places its end window by this count, so it
            // has to come from the same sled.
            if (sled == 0) sled0Frames = run.frames;
            const double rate = Ratio(run.simSeconds, run.wallSeconds);
            slowest = std::min(slowest, rate);
            sleds.push_back({{"sled", sled},
                             {"ending", run.ending},
                             {"sim_seconds", run.simSeconds},
                             {"sim_per_wall", rate}});
        }
        const StartAndEnd m = MeasureStartAndEnd(level, sled0Frames);
        // The cost compared is components plus physics only. The whole frame, with whatever else
        // it does, is compared separately through the wall times.
        const double startCost = m.start.componentMicrosPerFrame + m.start.physicsMicrosPerFrame;
        const double endCost = m.end.componentMicrosPerFrame + m.end.physicsMicrosPerFrame;
        nlohmann::json line = {
            {"level", level},
            {"sleds", sleds},
            {"slowest_sim_per_wall", slowest},
            {"sim_per_wall_goal", 120},
            {"allocations_per_frame_start", m.start.allocationsPerFrame},
            {"allocations_per_frame_end", m.end.allocationsPerFrame},
            {"component_share_of_physics", Ratio(m.start.componentMicrosPerFrame, m.start.physicsMicrosPerFrame)},
            {"component_us_per_frame_start", m.start.componentMicrosPerFrame},
            {"component_us_per_frame_end", m.end.componentMicrosPerFrame},
            {"physics_us_per_frame_start", m.start.physicsMicrosPerFrame},
            {"physics_us_per_frame_end", m.end.physicsMicrosPerFrame},
            {"frame_cost_end_over_start", Ratio(endCost, startCost)},
            {"component_cost_end_over_start",
             Ratio(m.end.componentMicrosPerFrame, m.start.componentMicrosPerFrame)},
            {"wall_us_per_frame_end_over_start",
             Ratio(m.end.wallMicrosPerFrame, m.start.wallMicrosPerFrame)}};
        // Printed as soon as a course is done, so its result is out before the next one starts.
        std::printf("%s\n", line.dump().c_str());
    }
    // The store is dropped first, so that it is not in use when its directory is deleted.
    platform::SetActivePrefsStore(nullptr);
    std::filesystem::remove_all(dir);
    return 0;
}
