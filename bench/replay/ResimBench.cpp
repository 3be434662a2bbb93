// What re-simulating a recorded race costs, as a verifier would pay it: the CPU time of a
// headless re-run of each fixture (best of a few), scaled to a 90 s race, beside the budget
// of 1 s of CPU for one. One JSON line per replay.
//   resim_bench [FILE.krpl ...]     (default: the tests' fixtures)
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/RaceReplay.h"
#include "app/ScratchDataDir.h"
#include "replay/ReplayFile.h"

namespace {

constexpr int kRuns = 3;
constexpr double kBudgetSeconds = 1.0;
constexpr double kRaceSeconds = 90.0;

double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) files.emplace_back(argv[i]);
    if (files.empty()) {
        for (const auto& e : std::filesystem::directory_iterator(KELKKA_FIXTURE_DIR)) {
            if (e.path().extension() == ".krpl") files.push_back(e.path());
        }
        std::sort(files.begin(), files.end());
    }
    for (const auto& file : files) {
        const replay::Replay recorded = replay::ReadReplayFile(file);
        double best = 1e9;
        kelkka::ReplayRun run;
        for (int i = 0; i < kRuns; ++i) {
            kelkka::ScratchDataDir dir("resim-bench");
            kelkka::GameOptions options;
            options.dataDir = dir.path();
            options.scriptedHttp = true;
            kelkka::Game game(options);  // the game's set-up is the verifier's too
            const double start = CpuSeconds();
            run = kelkka::RunReplay(game, recorded);
            best = std::min(best, CpuSeconds() - start);
        }
        const double raceSeconds = run.result.simSeconds - recorded.header.clock.time;
        const double per90 = best / raceSeconds * kRaceSeconds;
        std::printf("%s\n", nlohmann::json{{"replay", file.filename().string()},
                                           {"matches", run.matches},
                                           {"race_seconds", raceSeconds},
                                           {"cpu_seconds", best},
                                           {"cpu_seconds_per_90s_race", per90},
                                           {"budget_ratio", per90 / kBudgetSeconds}}
                                .dump()
                                .c_str());
    }
    return 0;
}
