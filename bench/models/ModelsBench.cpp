// What the headless engine models cost a frame: animators posing their objects, snow
// spray, audio clocks and user-interface layout, with heap allocations per frame counted
// (goal 0 once the scene is running).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderRegistration.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRegistration.h"

using namespace platform;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// An award box: pops with a scale and a fade on a child, by a bool.
std::shared_ptr<AnimatorController> AwardController() {
    // The empty path animates the object that carries the Animator, while "Label" in the second
    // curve is a child looked up by name. It must match the "Label" object that BuildScene creates
    // under each box.
    auto pop = std::make_shared<AnimationClip>();
    pop->SetCurve("", "Transform", "m_LocalScale.x",
                  AnimationCurve({{0, 0}, {0.4f, 1.2f}, {0.5f, 1}}));
    pop->SetCurve("Label", "SpriteRenderer", "color.a", AnimationCurve({{0, 0}, {0.5f, 1}}));
    pop->loop = true;
    auto controller = std::make_shared<AnimatorController>();
    controller->parameters = {{"Award", false}};
    AnimatorLayer layer;
    layer.states = {{"Hidden", nullptr}, {"Pop", pop}};
    // The first two numbers index the states list, 0 being Hidden and 1 being Pop, so reordering
    // the states means renumbering these.
    layer.transitions = {{0, 1, {{"Award", true}}, -1.0f, 0.1f},
                         {1, 0, {{"Award", false}}, -1.0f, 0.1f}};
    controller->layers = {layer};
    return controller;
}

void BuildScene(Engine& e, int count) {
    RegisterRenderComponents();
    RegisterUiComponents();
    auto controller = AwardController();
    auto clip = std::make_shared<AudioClip>();
    clip->channels = 1;
    clip->frequency = 8000;
    clip->bitsPerSample = 16;
    // One second is 8000 samples of 2 bytes on one channel, 16000 in all.
    clip->data.resize(16000);  // a second
    Object& canvas = e.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<RectTransform>();
    for (int i = 0; i < count; ++i) {
        Object& box = e.CreateObject("Box" + std::to_string(i), &canvas.transform());
        // The box stays inactive until its components and its label are in place, so it is
        // switched on as a whole and not half configured.
        box.SetActive(false);
        box.AddComponent<RectTransform>();
        box.AddComponent<Animator>()->SetController(controller);
        auto* spray = box.AddComponent<ParticleSystem>();
        spray->emissionRate = 60.0f;
        spray->maxParticles = 100;
        auto* sound = box.AddComponent<AudioSource>();
        sound->clip = clip;
        sound->loop = i % 2 == 0;
        Object& label = e.CreateObject("Label", &box.transform());
        label.AddComponent<SpriteRenderer>();
        label.AddComponent<RectTransform>();
        label.AddComponent<Text>()->text = "Coins Awarded";
        box.SetActive(true);
        // Every third box stays Hidden: of 10 boxes, 0, 3, 6 and 9 rest while the other six pop.
        box.GetComponent<Animator>()->SetBool("Award", i % 3 != 0);
    }
}

void BM_ModelFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine e;
    e.AddSystem(std::make_unique<NullAudioSystem>());
    BuildScene(e, count);
    std::vector<RectTransform*> labels;
    // The label pointers are gathered once, before counting starts, so the search adds nothing to
    // the measured frames. They stay usable because the loop destroys no object.
    for (Object* o : e.FindObjectsWithTag("Untagged")) {
        if (o->name == "Label") labels.push_back(o->GetComponent<RectTransform>());
    }
    // 120 frames are two seconds. At 60 particles a second the cap of 100 is reached after about
    // 1.7 seconds, and a clip of one second has run out by then.
    e.RunFrames(120, kFrame);  // sprays full, sounds past their first end
    const long long before = bench::allocations.load();
    long long frames = 0;
    float sum = 0.0f;
    for (auto _ : state) {
        e.Frame(kFrame);
        for (RectTransform* r : labels) sum += r->screenRect().x;  // what a UI pass lays out
        ++frames;
    }
    // The sum is handed over so that the compiler cannot drop the screenRect calls whose layout
    // work is being timed.
    benchmark::DoNotOptimize(sum);
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(frames);
    // The rate is inverted into time per box: 1000 frames of 100 boxes in 0.5 seconds come to 5
    // microseconds each.
    state.counters["ns_per_box"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ModelFrame)->Arg(10)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
