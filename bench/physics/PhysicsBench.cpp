// The cost of a physics step of a sled-sized world (30 bodies, 20 joints, ground sensors on
// a chain ground) through the physics layer, against the bare b2World::Step of an identical
// world in the same run, and the heap allocations of a step in steady state.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>

#include "AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SpringJoint2D.h"
#include "platform/physics/WheelJoint2D.h"

using namespace platform;

namespace {

// 240 steps make one simulated second, which is also the length of the blocks used by the ratio
// and allocation benchmarks.
constexpr double kStep = 1.0 / 240.0;

// Carries results from the benchmarks to main, which prints them after the run. The starting
// values mean "not measured": a bareNs of 0 and a negative allocation count, since 0 allocations
// is a real result.
struct Figures {
    double layerNs = 0.0;
    double bareNs = 0.0;
    double allocationsPerStep = -1.0;
} figures;

// Makes an object with a body but no collider; the caller adds that with Shape. The position goes
// through SetPosition even when there is a parent, so callers give world coordinates, unlike the
// sensors, which are placed locally.
Object& Part(Engine& e, const char* name, const char* layer, glm::vec2 at, float mass,
             Transform* parent = nullptr) {
    Object& o = e.CreateObject(name, parent);
    o.layer = LayerFromName(layer);
    o.transform().SetPosition({at, 0.0f});
    o.AddComponent<Rigidbody2D>()->SetMass(mass);
    return o;
}

// Returns a reference into the object, so the caller can set the shape up in one expression and
// need not keep it.
template <class C>
C& Shape(Object& o) {
    return *o.AddComponent<C>();
}

// The sled: a body on eight sprung wheels and two skis, three ground sensors; a rider of ten
// parts hinged together and held by the grip; nine crates on a bumpy chain ground.
PhysicsWorld& BuildSledWorld(Engine& e) {
    // The engine takes ownership of the world, so the returned reference lasts no longer than the
    // engine does.
    PhysicsWorld& world = e.AddSystem(std::make_unique<PhysicsWorld>());
    world.box2d().SetAllowSleeping(false);  // a ridden sled never sleeps

    Object& ground = e.CreateObject("Ground");
    ground.layer = LayerFromName("Ground");
    std::vector<glm::vec2> line;
    // 201 points, 2 apart, run from x = -50 to x = 350, with bumps of at most 0.3 up or down.
    for (int i = 0; i <= 200; ++i) {
        const float x = -50.0f + 2.0f * static_cast<float>(i);
        line.push_back({x, 0.3f * std::sin(x / 3.0f)});
    }
    Shape<EdgeCollider2D>(ground).SetPoints(line);

    Object& sled = Part(e, "Sled", "Sled", {0, 1.2f}, 200.0f);
    Shape<BoxCollider2D>(sled).SetSize({3.0f, 0.6f});
    // The sensors sit at -1.2, 0 and 1.2 along the sled's underside. They get no Rigidbody2D of
    // their own, so they do not add to the 30 bodies.
    for (int i = 0; i < 3; ++i) {
        Object& sensor = e.CreateObject("Sensor", &sled.transform());
        sensor.layer = LayerFromName("Sensor");
        sensor.transform().SetLocalPosition({-1.2f + 1.2f * static_cast<float>(i), -0.6f, 0});
        auto& c = Shape<CircleCollider2D>(sensor);
        c.SetRadius(0.5f);
        c.SetIsTrigger(true);
    }
    for (int i = 0; i < 8; ++i) {
        const glm::vec2 at{-1.4f + 0.4f * static_cast<float>(i), 0.6f};
        Object& wheel = Part(e, "Wheel", "Sled", at, 8.0f, &sled.transform());
        Shape<CircleCollider2D>(wheel).SetRadius(0.2f);
        auto* joint = sled.AddComponent<WheelJoint2D>();
        joint->SetConnectedBody(wheel.GetComponent<Rigidbody2D>());
        // The anchor is in the sled's own frame, so the sled's position (0, 1.2) is taken off: the
        // first wheel at (-1.4, 0.6) gets the anchor (-1.4, -0.6). Moving the sled's start means
        // changing this offset too.
        joint->SetAnchor(at - glm::vec2(0, 1.2f));
        joint->SetMotor({0.0f, 200000.0f});
        joint->SetSuspension({0.7f, 6.0f, 90.0f});
    }
    for (int i = 0; i < 2; ++i) {
        const glm::vec2 at{1.6f + 0.5f * static_cast<float>(i), 0.5f};
        Object& ski = Part(e, "Ski", "Sled", at, 5.0f, &sled.transform());
        Shape<BoxCollider2D>(ski).SetSize({0.5f, 0.1f});
        auto* spring = sled.AddComponent<SpringJoint2D>();
        spring->SetConnectedBody(ski.GetComponent<Rigidbody2D>());
        spring->SetConnectedAnchor({0, 0});
        spring->SetFrequency(10.0f);
        spring->SetDampingRatio(0.1f);
    }
    Rigidbody2D* previous = nullptr;
    for (int i = 0; i < 10; ++i) {
        // Parts are 0.3 tall and 0.3 apart, so they stack end to end from y = 1.8 to 4.5. Each
        // hinge at -0.15 therefore lies on the edge shared with the part below.
        const glm::vec2 at{0.0f, 1.8f + 0.3f * static_cast<float>(i)};
        Object& part = Part(e, "Rider", "Rider", at, 8.0f);
        Shape<BoxCollider2D>(part).SetSize({0.2f, 0.3f});
        if (previous) {
            auto* hinge = part.AddComponent<HingeJoint2D>();
            hinge->SetConnectedBody(previous);
            hinge->SetAnchor({0, -0.15f});
            hinge->SetLimits({-20.0f, 20.0f});
            hinge->SetUseLimits(true);
        } else {
            // The lowest part has nothing below it and is fixed to the sled instead. The huge
            // break force is there to keep the grip, and with it the joint count, unchanged during
            // the run.
            auto* grip = part.AddComponent<FixedJoint2D>();
            grip->SetConnectedBody(sled.GetComponent<Rigidbody2D>());
            grip->SetBreakForce(1e9f);
        }
        previous = part.GetComponent<Rigidbody2D>();
    }
    // Crates stand at x = 8 to 24, 2 apart and 0.8 wide, so they start out clear of each other.
    for (int i = 0; i < 9; ++i) {
        Object& crate =
            Part(e, "Crate", "Props", {8.0f + 2.0f * static_cast<float>(i), 1.0f}, 20.0f);
        Shape<BoxCollider2D>(crate).SetSize({0.8f, 0.8f});
    }
    return world;
}

// Two identical worlds, settled for two seconds.
struct Twins {
    Engine layer;
    Engine bare;
    PhysicsWorld* layerWorld;
    b2World* bareWorld;
    // Both worlds are built by the same function and settled by the same 480 layer steps, so they
    // reach the measurement in matching states. Only then does the bare one lose its contact
    // listener; doing so earlier would let the two settle under different conditions.
    Twins() {
        layerWorld = &BuildSledWorld(layer);
        bareWorld = &BuildSledWorld(bare).box2d();
        for (int i = 0; i < 480; ++i) {
            layerWorld->FixedStep(layer, kStep);
            bare.GetSystem<PhysicsWorld>()->FixedStep(bare, kStep);
        }
        // From here on the twin is stepped by Box2D alone: no syncing, no reports.
        bareWorld->SetContactListener(nullptr);
    }
    // Calls FixedStep directly and not Engine::Frame, so component updates and the rest of a frame
    // stay out of the figure.
    void LayerStep() { layerWorld->FixedStep(layer, kStep); }
    // The 8 and 3 are Box2D's velocity and position iterations. The ratio compares like with like
    // only while the layer steps with the same numbers.
    void BareStep() { bareWorld->Step(static_cast<float>(kStep), 8, 3); }
};

void BM_SledWorldStepThroughLayer(benchmark::State& state) {
    Twins t;
    for (auto _ : state) t.LayerStep();
    // A check on the size of the world. The build gives Rigidbody2D to 1 sled, 8 wheels, 2 skis,
    // 10 rider parts and 9 crates, 30 in all, and makes 8 wheel, 2 spring, 9 hinge and 1 fixed
    // joint, 20 in all.
    state.counters["bodies"] = t.layerWorld->box2d().GetBodyCount();
    state.counters["joints"] = t.layerWorld->box2d().GetJointCount();
}
BENCHMARK(BM_SledWorldStepThroughLayer);

void BM_SledWorldBareBox2DStep(benchmark::State& state) {
    Twins t;
    for (auto _ : state) t.BareStep();
}
BENCHMARK(BM_SledWorldBareBox2DStep);

// Both in turn, in blocks of 240 steps, so that both see the same machine load.
void BM_LayerOverBareRatio(benchmark::State& state) {
    Twins t;
    using Clock = std::chrono::steady_clock;
    double layer = 0.0, bare = 0.0;
    long long steps = 0;
    for (auto _ : state) {
        auto a = Clock::now();
        for (int i = 0; i < 240; ++i) t.LayerStep();
        // This reading ends the layer's block and starts the bare one, so no time falls between
        // the two.
        auto b = Clock::now();
        for (int i = 0; i < 240; ++i) t.BareStep();
        auto c = Clock::now();
        layer += std::chrono::duration<double, std::nano>(b - a).count();
        bare += std::chrono::duration<double, std::nano>(c - b).count();
        steps += 240;
    }
    // The library may call this function several times while it looks for an iteration count. Each
    // call overwrites the figures, so main prints those of the last one.
    figures.layerNs = layer / static_cast<double>(steps);
    figures.bareNs = bare / static_cast<double>(steps);
    state.counters["layer_ns"] = figures.layerNs;
    state.counters["bare_ns"] = figures.bareNs;
    state.counters["ratio"] = figures.layerNs / figures.bareNs;
}
BENCHMARK(BM_LayerOverBareRatio)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_AllocationsPerStep(benchmark::State& state) {
    Twins t;
    long long steps = 0;
    long long allocations = 0;
    for (auto _ : state) {
        // The counter is read around each block, so building the worlds and the library's own work
        // between iterations are not counted.
        const long long before = bench::allocations.load();
        for (int i = 0; i < 240; ++i) t.LayerStep();
        allocations += bench::allocations.load() - before;
        steps += 240;
    }
    figures.allocationsPerStep = static_cast<double>(allocations) / static_cast<double>(steps);
    state.counters["allocations_per_step"] = figures.allocationsPerStep;
}
BENCHMARK(BM_AllocationsPerStep)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A command-line filter can leave a benchmark out. Its figures then keep their starting values
    // and its line is not printed.
    if (figures.bareNs > 0.0) {
        std::printf(
            "sled world step: %.2f us through the layer, %.2f us bare b2World::Step: "
            "%.3fx (goal <= 1.10x)\n",
            figures.layerNs / 1000.0, figures.bareNs / 1000.0, figures.layerNs / figures.bareNs);
    }
    if (figures.allocationsPerStep >= 0.0) {
        std::printf("heap allocations per step in steady state: %.4f (goal 0)\n",
                    figures.allocationsPerStep);
    }
    return 0;
}
