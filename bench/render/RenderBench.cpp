// Drawing cost of a race frame: Level0 as shipped, ridden at full throttle, and the same
// frame made busier with more of the game's pictures (clouds, mountain layers, 30 trees,
// 20 rocks, 60 coins, fuel cans, a second sled and rider), two snow emitters and two lights.
// Each iteration simulates one 60 Hz frame undrawn, then draws it offscreen at 1920 x 1080,
// so the two are measured side by side in the same run. Reports draw calls per frame,
// triangles, texture memory in use, and render time over simulation time, at the settings'
// quality levels 0, 3 and 5.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Game.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Decor {
    const char* sprite;
    int order;
    int count;
    float spacing;  // world units between copies along x
    float y;
    bool followsSled;  // drawn near the sled whatever its position (its parts)
};

// Orders as a course uses them: the far layers under everything, the sled over the ground.
constexpr Decor kDecor[] = {
    {"sprites/mountains_far", -90, 4, 19, 3, false},
    {"sprites/mountains_mid", -80, 4, 16, 2, false},
    {"sprites/hills_near", -70, 5, 12, 1, false},
    {"sprites/cloud_a", -85, 4, 9, 6, false},
    {"sprites/cloud_b", -85, 4, 11, 7, false},
    {"sprites/spruce_a", -5, 30, 2.5f, 0.5f, false},
    {"sprites/rock_a", -4, 20, 4, 0, false},
    {"sprites/coin", 5, 60, 1.2f, 1.5f, false},
    {"sprites/fuel_can", 5, 6, 10, 1, false},
    {"sprites/sled0_track", 9, 1, 0, 0, true},
    {"sprites/sled0_wheel", 10, 3, 1.1f, -0.2f, true},
    {"sprites/sled0", 11, 1, 0, 0.3f, true},
    {"sprites/sled0_ski", 11, 1, 0, -0.4f, true},
    {"sprites/kuski/1/ala_torso", 12, 1, 0, 0.8f, true},
    {"sprites/kuski/1/yla_torso", 13, 1, 0, 1.3f, true},
    {"sprites/kuski/1/hauis", 14, 1, 0, 1.2f, true},
    {"sprites/kuski/1/kyynasrvarsi", 15, 1, 0, 1.0f, true},
    {"sprites/kuski/1/saari", 12, 1, 0, 0.6f, true},
    {"sprites/kuski/1/kenka", 12, 1, 0, 0.3f, true},
    {"sprites/kuski/1/kypara", 16, 1, 0, 1.8f, true},
};

struct Figures {
    double simNs = 0, renderNs = 0;
    long long frames = 0;
} figures;

void Dress(platform::Engine& e) {
    const platform::Camera* camera = platform::Camera::main(e);
    platform::Transform* anchor = camera ? &camera->object().transform() : nullptr;
    for (const Decor& d : kDecor) {
        auto sprite = e.resources().Load<platform::Sprite>(d.sprite);
        for (int i = 0; i < d.count; ++i) {
            platform::Object& o = e.CreateObject(std::string(d.sprite) + std::to_string(i),
                                                 d.followsSled ? anchor : nullptr);
            o.transform().SetLocalPosition(
                {-8.0f + d.spacing * static_cast<float>(i), d.y, d.followsSled ? 10.0f : 0.0f});
            auto* r = o.AddComponent<platform::SpriteRenderer>();
            r->sprite = sprite;
            r->sortingOrder = d.order;
        }
    }
    for (const char* name : {"SnowBlow", "SnowBlow1"}) {
        platform::Object& o = e.CreateObject(name, anchor);
        o.transform().SetLocalPosition({-1.5f, -0.5f, 10.0f});
        auto* spray = o.AddComponent<platform::ParticleSystem>();
        spray->emissionRate = 300.0f;
        spray->startLifetime = 0.8f;
    }
    for (float x : {2.0f, -2.0f}) {
        platform::Object& o = e.CreateObject("Light", anchor);
        o.transform().SetLocalPosition({x, 0.3f, 10.0f});
        o.AddComponent<platform::Light>()->range = x > 0 ? 100.0f : 20.0f;
    }
}

std::unique_ptr<kelkka::Game> Race(const std::filesystem::path& dataDir, bool busy) {
    kelkka::GameOptions options{.headless = true, .dataDir = dataDir};
    options.offscreen = true;
    options.window.width = 1920;
    options.window.height = 1080;
    auto game = std::make_unique<kelkka::Game>(options);
    game->LoadScene("Level0");
    if (busy) Dress(game->engine());
    game->input().SetButtonDown("Accelerator");
    game->renderer()->SetDrawing(false);
    game->Step(60);
    return game;
}

void BM_RaceFrameSimulateThenDraw1080p(benchmark::State& state) {
    const auto dataDir = std::filesystem::temp_directory_path() / "kelkka-render-bench";
    auto game = Race(dataDir, state.range(0) != 0);
    platform::Screen::Of(game->engine()).SetQualityLevel(static_cast<int>(state.range(1)));
    platform::SdlRenderer& renderer = *game->renderer();
    renderer.Draw(game->engine());  // decodes the pictures once
    double sim = 0, draw = 0;
    long long frames = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        game->Step(1);
        const auto t1 = Clock::now();
        renderer.Draw(game->engine());
        const auto t2 = Clock::now();
        sim += std::chrono::duration<double, std::nano>(t1 - t0).count();
        draw += std::chrono::duration<double, std::nano>(t2 - t1).count();
        ++frames;
    }
    const platform::RenderStats& stats = renderer.stats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = stats.triangles;
    state.counters["textures"] = stats.textures;
    state.counters["texture_MiB"] = static_cast<double>(stats.textureBytes) / (1024.0 * 1024.0);
    state.counters["sim_us"] = sim / static_cast<double>(frames) / 1000.0;
    state.counters["render_us"] = draw / static_cast<double>(frames) / 1000.0;
    state.counters["render_over_sim"] = draw / sim;
}
// Level0 as shipped (busy 0) and dressed up (busy 1), at the settings' quality levels "Low",
// "Medium" and "High".
BENCHMARK(BM_RaceFrameSimulateThenDraw1080p)
    ->ArgsProduct({{0, 1}, {0, 3, 5}})
    ->ArgNames({"busy", "quality"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
