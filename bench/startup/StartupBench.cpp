// Process start to the first drawn frame of the main menu (offscreen, 1920 x 1080), timed
// from outside: the program runs itself as a child and waits for the child's line after its
// first frame. The first start has an empty cache folder (every picture rasterised), the
// later ones find the rasterised pictures from before; best of five, beside the goal of
// 0.2 s from the second start on. One JSON line.
//   startup_bench
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Game.h"

namespace {

constexpr int kWarmStarts = 5;
constexpr double kGoalSeconds = 0.2;

int FirstFrame(const char* dataDir) {
    kelkka::GameOptions options;
    options.dataDir = dataDir;
    options.offscreen = true;
    options.window.width = 1920;
    options.window.height = 1080;
    kelkka::Game game(options);
    game.LoadScene("MainMenu");
    game.Step(1);
    std::printf("drawn\n");
    std::fflush(stdout);
    std::_Exit(0);  // the time to close is not part of the start
}

// Seconds from the fork to the child's line, or a negative number when it failed.
double TimeStart(const char* self, const std::filesystem::path& dataDir) {
    int out[2];
    if (pipe(out) != 0) return -1;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execl(self, self, "--child", dataDir.c_str(), static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    close(out[1]);
    char line[16] = {};
    const ssize_t got = read(out[0], line, sizeof line - 1);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (got <= 0 || std::strncmp(line, "drawn", 5) != 0) return -1;
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--child") return FirstFrame(argv[2]);
    const auto dir = std::filesystem::temp_directory_path() / "kelkka-startup-bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const double first = TimeStart("/proc/self/exe", dir);
    double best = 1e9;
    for (int i = 0; i < kWarmStarts; ++i) best = std::min(best, TimeStart("/proc/self/exe", dir));
    std::filesystem::remove_all(dir);
    if (first < 0 || best < 0 || best >= 1e9) {
        std::fprintf(stderr, "startup_bench: a start failed\n");
        return 1;
    }
    nlohmann::json line = {{"first_start_s", first},
                           {"later_start_s", best},
                           {"goal_s", kGoalSeconds},
                           {"later_start_of_goal", best / kGoalSeconds},
                           {"first_over_later", first / best}};
    std::printf("%s\n", line.dump().c_str());
    return 0;
}
