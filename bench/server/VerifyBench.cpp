// What the score server's verifier pays for one uploaded replay, all of it: a sandboxed
// game process started, the replay re-run to its verdict, the process gone. For a fresh
// autoplay finish of each course (recorded by this build's game first, not measured): the
// worker's CPU time (user and system, process start included) and the wall time of the
// whole verdict, best of a few, scaled to a 90 s race beside the budget of 1 s of CPU.
// One JSON line per course.
//   verify_bench [LEVEL ...]     (default: 0 1 2)
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "replay/ReplayFile.h"
#include "server/Verifier.h"

namespace {

constexpr int kRuns = 5;
constexpr double kBudgetSeconds = 1.0;
constexpr double kRaceSeconds = 90.0;

double ChildCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> levels;
    for (int i = 1; i < argc; ++i) levels.emplace_back(argv[i]);
    if (levels.empty()) levels = {"0", "1", "2"};
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("kelkka-verify-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::vector<std::string> errors;
    const scores::GameBuilds builds = scores::FindGameBuilds({KELKKA_GAME_BINARY}, dir, errors);
    if (builds.empty()) {
        std::fprintf(stderr, "verify_bench: %s\n", errors.empty() ? "no game" : errors[0].c_str());
        return 1;
    }
    const scores::SandboxLimits limits;  // the server's defaults
    for (const std::string& level : levels) {
        const std::filesystem::path file = dir / ("finish" + level + ".krpl");
        const std::string record = "cd '" + dir.string() + "' && '" KELKKA_GAME_BINARY
                                   "' --headless --autoplay --level " + level + " --data-dir '" +
                                   dir.string() + "' --record '" + file.string() + "' >/dev/null 2>&1";
        if (std::system(record.c_str()) != 0) {
            std::fprintf(stderr, "verify_bench: the autoplay of level %s did not finish\n", level.c_str());
            continue;
        }
        const replay::Replay run = replay::ReadReplayFile(file);
        const std::vector<std::uint8_t> bytes = replay::EncodeReplay(run);
        double bestCpu = 1e9, bestWall = 1e9;
        scores::Verdict verdict;
        for (int i = 0; i < kRuns; ++i) {
            const double cpu = ChildCpuSeconds();
            const auto start = std::chrono::steady_clock::now();
            verdict = scores::VerifyReplay(builds, run.header.buildId, bytes, run.outcome.time, dir,
                                           limits);
            bestWall = std::min(
                bestWall, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            bestCpu = std::min(bestCpu, ChildCpuSeconds() - cpu);
        }
        const double raceSeconds = run.outcome.time;
        std::printf("%s\n",
                    nlohmann::json{{"level", std::stoi(level)},
                                   {"verdict", online::protocol::ReplayStateName(verdict.state)},
                                   {"race_seconds", raceSeconds},
                                   {"replay_bytes", bytes.size()},
                                   {"worker_cpu_seconds", bestCpu},
                                   {"wall_seconds", bestWall},
                                   {"cpu_seconds_per_90s_race", bestCpu / raceSeconds * kRaceSeconds},
                                   {"budget_ratio", bestCpu / raceSeconds * kRaceSeconds / kBudgetSeconds}}
                        .dump()
                        .c_str());
    }
    std::filesystem::remove_all(dir);
    return 0;
}
