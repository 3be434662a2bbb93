// Scene loads, headless: a race scene replacing the main menu (both of its copies: the race
// loads itself a second time as it starts), first in a fresh process (its files read and
// parsed) and again later (as after "ride again" or a return to the menu), the main menu
// replacing the race, and closing the engine on a race. Best of several runs in
// milliseconds, beside the goal of 10 ms for a race load. One JSON line per course.
//   scene_load_bench [LEVEL ...]     (default: every course, 0 to 5)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Game.h"
#include "platform/core/Paths.h"
#include "platform/services/prefs/PrefsStore.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"

namespace {

constexpr int kRuns = 5;
constexpr double kGoalMs = 10.0;

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Loads {
    double raceMs = 1e9;
    double raceAgainMs = 1e9;
    double menuMs = 1e9;
    double closeMs = 1e9;
    size_t objects = 0;
};

Loads Measure(int level) {
    Loads best;
    for (int run = 0; run < kRuns; ++run) {
        auto game = std::make_unique<kelkka::Game>();
        savedstate::SPrefs::SetInt(savedstate::keys::SelectedLevel, level);
        game->LoadScene("MainMenu");
        auto start = Clock::now();
        game->LoadScene("Level" + std::to_string(level));
        best.raceMs = std::min(best.raceMs, MsSince(start));
        best.objects = game->engine().objects().size();
        start = Clock::now();
        game->LoadScene("MainMenu");
        best.menuMs = std::min(best.menuMs, MsSince(start));
        start = Clock::now();
        game->LoadScene("Level" + std::to_string(level));
        best.raceAgainMs = std::min(best.raceAgainMs, MsSince(start));
        start = Clock::now();
        game.reset();
        best.closeMs = std::min(best.closeMs, MsSince(start));
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> levels;
    for (int i = 1; i < argc; ++i) levels.push_back(std::atoi(argv[i]));
    if (levels.empty()) levels = {0, 1, 2, 3, 4, 5};
    const auto dir = std::filesystem::temp_directory_path() / "kelkka-scene-load-bench";
    for (int level : levels) {
        std::filesystem::remove_all(dir);
        platform::SetPlayerDataDir(dir);
        platform::SetActivePrefsStore(nullptr);
        const Loads l = Measure(level);
        nlohmann::json line = {{"level", level},
                               {"objects", l.objects},
                               {"race_load_ms", l.raceMs},
                               {"goal_ms", kGoalMs},
                               {"race_load_of_goal", l.raceMs / kGoalMs},
                               {"race_load_again_ms", l.raceAgainMs},
                               {"menu_after_race_ms", l.menuMs},
                               {"close_on_race_ms", l.closeMs}};
        std::printf("%s\n", line.dump().c_str());
    }
    platform::SetActivePrefsStore(nullptr);
    std::filesystem::remove_all(dir);
    return 0;
}
