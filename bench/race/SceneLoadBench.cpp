// Scene loads, headless: a race scene replacing the main menu (both of its copies: the race
// loads itself a second time as it starts), first in a fresh process (its files read and
// parsed) and again later (as after "ride again" or a return to the menu), the main menu
// replacing the race, and closing the engine on a race. Each run is a process of its own
// (the program runs itself as a child), so that the first load is the process's first;
// best of several runs in milliseconds, beside the goal of 10 ms for a race load. One JSON
// line per course.
//   scene_load_bench [LEVEL ...]     (default: every course, 0 to 5)
#include <sys/wait.h>
#include <unistd.h>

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

// One run, in the child: the menu as the game starts, the race over it, the menu again,
// the race again, and the engine closed on it.
int MeasureOnce(int level, const std::filesystem::path& dir) {
    platform::SetPlayerDataDir(dir);
    platform::SetActivePrefsStore(nullptr);
    auto game = std::make_unique<kelkka::Game>();
    savedstate::SPrefs::SetInt(savedstate::keys::SelectedLevel, level);
    game->LoadScene("MainMenu");
    const std::string race = "Level" + std::to_string(level);
    auto start = Clock::now();
    game->LoadScene(race);
    const double raceMs = MsSince(start);
    const size_t objects = game->engine().objects().size();
    start = Clock::now();
    game->LoadScene("MainMenu");
    const double menuMs = MsSince(start);
    start = Clock::now();
    game->LoadScene(race);
    const double raceAgainMs = MsSince(start);
    start = Clock::now();
    game.reset();
    const double closeMs = MsSince(start);
    std::printf("%f %f %f %f %zu\n", raceMs, menuMs, raceAgainMs, closeMs, objects);
    std::fflush(stdout);
    return 0;
}

// Runs one measurement in a child process; false when it failed.
bool RunChild(const char* self, int level, const std::filesystem::path& dir, Loads& best) {
    int out[2];
    if (pipe(out) != 0) return false;
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        const std::string levelText = std::to_string(level);
        execl(self, self, "--child", levelText.c_str(), dir.c_str(), static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    close(out[1]);
    std::string text;
    char chunk[256];
    for (ssize_t got; (got = read(out[0], chunk, sizeof chunk)) > 0;) text.append(chunk, got);
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    Loads run;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        std::sscanf(text.c_str(), "%lf %lf %lf %lf %zu", &run.raceMs, &run.menuMs,
                    &run.raceAgainMs, &run.closeMs, &run.objects) != 5) {
        return false;
    }
    best.raceMs = std::min(best.raceMs, run.raceMs);
    best.raceAgainMs = std::min(best.raceAgainMs, run.raceAgainMs);
    best.menuMs = std::min(best.menuMs, run.menuMs);
    best.closeMs = std::min(best.closeMs, run.closeMs);
    best.objects = run.objects;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const auto dir = std::filesystem::temp_directory_path() / "kelkka-scene-load-bench";
    if (argc == 4 && std::string(argv[1]) == "--child") {
        return MeasureOnce(std::atoi(argv[2]), argv[3]);
    }
    std::vector<int> levels;
    for (int i = 1; i < argc; ++i) levels.push_back(std::atoi(argv[i]));
    if (levels.empty()) levels = {0, 1, 2, 3, 4, 5};
    for (int level : levels) {
        Loads best;
        for (int run = 0; run < kRuns; ++run) {
            std::filesystem::remove_all(dir);
            if (!RunChild("/proc/self/exe", level, dir, best)) {
                std::fprintf(stderr, "scene_load_bench: a run of Level%d failed\n", level);
                return 1;
            }
        }
        nlohmann::json line = {{"level", level},
                               {"objects", best.objects},
                               {"race_load_ms", best.raceMs},
                               {"goal_ms", kGoalMs},
                               {"race_load_of_goal", best.raceMs / kGoalMs},
                               {"race_load_again_ms", best.raceAgainMs},
                               {"menu_after_race_ms", best.menuMs},
                               {"close_on_race_ms", best.closeMs}};
        std::printf("%s\n", line.dump().c_str());
    }
    std::filesystem::remove_all(dir);
    return 0;
}
