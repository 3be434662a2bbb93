// The whole sled on the test course: a 60 Hz frame of the headless game (four physics steps
// with the drive controller before each and the ground sensors' reports after, then the
// frame's sled components: engine sound, trick detector, rider grip) against four bare
// b2World::Step calls on an identical world, both at full throttle, measured in turn in
// the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/Game.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kStep = 1.0f / 240.0f;
constexpr int kStepsPerFrame = 4;
constexpr int kChunkFrames = 30;
constexpr int kChunks = 16;  // 8 s of riding, all on the long flat

struct Figures {
    double gameNs = 0.0;  // per 60 Hz frame
    double bareNs = 0.0;  // per four bare steps
} figures;

// A sled copied onto the course's long flat and ridden at full throttle for a second.
std::unique_ptr<kelkka::Game> RidingGame(const std::filesystem::path& dataDir) {
    auto game =
        std::make_unique<kelkka::Game>(kelkka::GameOptions{.headless = true, .dataDir = dataDir});
    game->LoadScene("TestCourse");
    game->engine().Instantiate("Car0", {-290.0f, 0.8f, 0.0f});
    game->input().SetButtonDown("Accelerator");
    game->Step(60);
    return game;
}

void BM_SledFrameOverBareSteps(benchmark::State& state) {
    const auto dataDir = std::filesystem::temp_directory_path() / "kelkka-sled-bench";
    using Clock = std::chrono::steady_clock;
    double game = 0.0, bare = 0.0;
    long long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto ridden = RidingGame(dataDir);
        // The twin from here on is Box2D alone: its motors keep the speeds the drive gave
        // them, no reports, no objects moved, no components.
        auto twin = RidingGame(dataDir);
        b2World& world = platform::PhysicsWorld::Of(twin->engine()).box2d();
        world.SetContactListener(nullptr);
        state.ResumeTiming();
        for (int chunk = 0; chunk < kChunks; ++chunk) {
            const auto a = Clock::now();
            ridden->engine().RunFrames(kChunkFrames, kFrame);
            const auto b = Clock::now();
            for (int i = 0; i < kChunkFrames * kStepsPerFrame; ++i) world.Step(kStep, 8, 3);
            const auto c = Clock::now();
            game += std::chrono::duration<double, std::nano>(b - a).count();
            bare += std::chrono::duration<double, std::nano>(c - b).count();
        }
        frames += kChunks * kChunkFrames;
        state.PauseTiming();
        ridden.reset();
        twin.reset();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(dataDir);
    figures.gameNs = game / static_cast<double>(frames);
    figures.bareNs = bare / static_cast<double>(frames);
    state.counters["frame_us"] = figures.gameNs / 1000.0;
    state.counters["bare_4_steps_us"] = figures.bareNs / 1000.0;
    state.counters["ratio"] = figures.gameNs / figures.bareNs;
}
BENCHMARK(BM_SledFrameOverBareSteps)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (figures.bareNs > 0.0) {
        std::printf(
            "sled on the test course, per 60 Hz frame: %.2f us through the game, %.2f us for "
            "four bare b2World::Step: %.3fx (goal <= 1.25x)\n",
            figures.gameNs / 1000.0, figures.bareNs / 1000.0, figures.gameNs / figures.bareNs);
    }
    return 0;
}
