// Engine cost per frame: component updates through the engine against a plain loop of
// virtual calls, heap allocations per frame in steady state, and routine resumes.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "platform/core/Engine.h"

using namespace platform;

namespace {

constexpr int kObjects = 1000;
constexpr double kFrame = 1.0 / 60.0;

class Spinner : public Component {
public:
    float angle = 0.0f;
    void Update() override { angle += 1.0f; }
};

void FillScene(Engine& e) {
    for (int i = 0; i < kObjects; ++i) e.CreateObject("o" + std::to_string(i)).AddComponent<Spinner>();
}

// Time scale 0: no physics steps, so the frame is the update, routine and late-update passes.
void BM_EngineFrame1000Updates(benchmark::State& state) {
    Engine e;
    FillScene(e);
    e.time().SetTimeScale(0.0f);
    e.Frame(kFrame);
    for (auto _ : state) e.Frame(kFrame);
    state.counters["ns_per_component"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kObjects,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EngineFrame1000Updates);

// The floor: the same components' Update called through a plain loop of virtual calls.
void BM_PlainVirtualLoop1000(benchmark::State& state) {
    Engine e;
    FillScene(e);
    std::vector<Component*> items;
    for (auto& o : e.objects()) items.push_back(o->components().front().get());
    for (auto _ : state) {
        for (Component* c : items) c->Update();
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_component"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kObjects,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainVirtualLoop1000);

// Frames with physics steps and a running routine per object, counted allocations.
class Ticker : public Component {
public:
    int ticks = 0;
    void Start() override { StartRoutine("Tick", Tick()); }
    Routine Tick() {
        for (;;) {
            co_await WaitForSeconds{0.05};
            ++ticks;
        }
    }
    void FixedUpdate() override { ++ticks; }
};

void BM_SteadyStateAllocationsPerFrame(benchmark::State& state) {
    Engine e;
    for (int i = 0; i < kObjects; ++i) e.CreateObject("t" + std::to_string(i)).AddComponent<Ticker>();
    e.RunFrames(10, kFrame);  // past the starts
    long long before = bench::allocations.load();
    long long frames = 0;
    for (auto _ : state) {
        e.Frame(kFrame);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_SteadyStateAllocationsPerFrame);

class Yielder : public Component {
public:
    long long resumes = 0;
    Routine Loop() {
        for (;;) {
            co_await NextFrame{};
            ++resumes;
        }
    }
};

// One routine resumed every frame, per routine.
void BM_RoutineResume(benchmark::State& state) {
    Engine e;
    std::vector<Yielder*> ys;
    for (int i = 0; i < kObjects; ++i) {
        auto* y = e.CreateObject("y").AddComponent<Yielder>();
        y->StartRoutine("Loop", y->Loop());
    }
    e.time().SetTimeScale(0.0f);
    for (auto _ : state) e.Frame(kFrame);
    state.counters["ns_per_resume"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kObjects,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineResume);

}  // namespace

BENCHMARK_MAIN();
