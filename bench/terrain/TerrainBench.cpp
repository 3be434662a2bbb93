// The streamed ground while the camera moves: a headless frame of the demo scene (MeshGen
// is its only per-frame component) with the camera gliding at a given speed, and the
// streamer's own step free of the engine. Heap allocations per frame are counted once the
// pool is warm; they should be 0.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "AllocationCounter.h"
#include "app/Game.h"
#include "platform/services/prefs/PrefsStore.h"
#include "terrain/TerrainSegments.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWarmUpFrames = 120;
constexpr float kRideEnd = 2000.0f;  // the camera glides back and forth over [0, this]

// Moves x by `step` per frame, turning round at either end of the ride.
struct Glide {
    float x = 10.0f;
    float step;
    void Advance() {
        if (x + step > kRideEnd || x + step < 0.0f) step = -step;
        x += step;
    }
};

// Camera speed in world units per frame: 0 stands still, 0.5 is 30 units/s (a new segment
// every 10 frames), 5 is a whole segment every frame.
void BM_MeshGenFrame(benchmark::State& state) {
    const auto dataDir = std::filesystem::temp_directory_path() / "kelkka-terrain-bench";
    {
        kelkka::Game game({.headless = true, .dataDir = dataDir});
        game.LoadScene("TerrainDemo");
        platform::Transform& camera = game.engine().Find("Main Camera")->transform();
        Glide glide{camera.position().x, static_cast<float>(state.range(0)) / 10.0f};
        auto frame = [&] {
            glide.Advance();
            camera.SetPosition({glide.x, 4.0f, -10.0f});
            game.engine().Frame(kFrame);
        };
        for (int i = 0; i < kWarmUpFrames; ++i) frame();
        game.engine().EnableProfiling(true);
        const long long before = bench::allocations.load();
        for (auto _ : state) frame();
        const long long allocations = bench::allocations.load() - before;
        const double frames = static_cast<double>(state.iterations());
        state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
        state.counters["meshgen_us"] = 1e6 * game.engine().profile().componentSeconds / frames;
    }
    platform::SetActivePrefsStore(nullptr);
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_MeshGenFrame)->Arg(0)->Arg(5)->Arg(50)->ArgName("speed_x10");

// The streamer's step alone with the defaults (a 14.2-unit view, four filters, 32
// columns): pool bookkeeping plus the vertices of every segment shown.
void BM_StreamerStep(benchmark::State& state) {
    kelkka::SegmentPool<int> pool;
    pool.Reserve(4);
    for (int i = 0; i < 4; ++i) pool.AddFree(i);
    std::vector<glm::vec3> vertices(64);
    Glide glide{10.0f, static_cast<float>(state.range(0)) / 10.0f};
    long long rebuilt = 0;
    auto step = [&] {
        glide.Advance();
        const kelkka::ViewSpan view{glide.x, glide.x - 7.1f, glide.x + 7.1f};
        pool.Stream(
            view, 5.0f, 4,
            [&](const kelkka::SegmentPool<int>::Segment& s) {
                kelkka::BuildSegmentVertices(s.Index, 5.0f, vertices);
                ++rebuilt;
            },
            [](const kelkka::SegmentPool<int>::Segment&) {});
        benchmark::DoNotOptimize(vertices.data());
    };
    for (int i = 0; i < kWarmUpFrames; ++i) step();
    rebuilt = 0;
    const long long before = bench::allocations.load();
    for (auto _ : state) step();
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocations.load() - before) / frames;
    state.counters["rebuilds_per_frame"] = static_cast<double>(rebuilt) / frames;
}
BENCHMARK(BM_StreamerStep)->Arg(0)->Arg(5)->Arg(50)->ArgName("speed_x10");

}  // namespace

BENCHMARK_MAIN();
