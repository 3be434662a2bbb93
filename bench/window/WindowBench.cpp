// Frames drawn in a real window as fast as they come: a fixed ride of a course by the
// autoplay rider from a new player's store (first-run quality, or the quality choice given), or
// the main menu idling, each frame drawn and presented with no pacing. Needs a display (Xvfb); the renderer is SDL's
// choice, SDL_RENDER_DRIVER picks another. One JSON line: frames, wall seconds, frames per
// second, the process's CPU seconds (every thread) over the same frames, and the pixel memory
// of the pictures and glyph pages kept at the end. `--still 1`
// switches the main menu's life off (its falling snow and idling sled), so the menu's cost
// can be set beside the same menu standing still.
//   window_bench [--scene Level0|MainMenu] [--width W] [--height H] [--frames N] [--still 1]
//                [--quality Q]
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <nlohmann/json.hpp>
#include <string>

#include "app/AutoplayRun.h"
#include "app/Game.h"
#include "app/ScratchDataDir.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/render/Animator.h"
#include "platform/render/Screen.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"

namespace {

double CpuSeconds(clockid_t clock = CLOCK_PROCESS_CPUTIME_ID) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Counts frames and time from the first frame after `Start` to the last.
struct Meter {
    using Clock = std::chrono::steady_clock;
    Clock::time_point wallStart;
    double cpuStart = 0.0, wall = 0.0, cpu = 0.0;
    double mainStart = 0.0, mainCpu = 0.0;  // the game's own thread
    long long frames = -1;  // the first frame only starts the clocks

    void Frame() {
        if (frames++ < 0) {
            wallStart = Clock::now();
            cpuStart = CpuSeconds();
            mainStart = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
            return;
        }
        wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
        cpu = CpuSeconds() - cpuStart;
        mainCpu = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - mainStart;
    }
};

}  // namespace

int main(int argc, char** argv) {
    std::string scene = "Level0";
    int width = 1920, height = 1080, frames = 600;
    bool still = false;
    int quality = -1;  // none stored
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--scene") scene = argv[i + 1];
        else if (a == "--width") width = std::atoi(argv[i + 1]);
        else if (a == "--height") height = std::atoi(argv[i + 1]);
        else if (a == "--frames") frames = std::atoi(argv[i + 1]);
        else if (a == "--still") still = std::atoi(argv[i + 1]) != 0;
        else if (a == "--quality") quality = std::atoi(argv[i + 1]);
        else return std::fprintf(stderr, "window_bench: unknown option %s\n", a.c_str()), 2;
    }
    kelkka::ScratchDataDir scratch("window-bench");
    kelkka::GameOptions options;
    options.headless = false;
    options.dataDir = scratch.path();
    options.window.width = width;
    options.window.height = height;
    kelkka::Game game(options);
    // A player who chose a quality in the settings panel.
    if (quality >= 0) savedstate::SPrefs::SetInt(savedstate::keys::Quality, quality);
    Meter meter;
    const bool ride = scene.rfind("Level", 0) == 0;
    if (ride) {
        kelkka::AutoplayOptions autoplay;
        autoplay.level = std::atoi(scene.c_str() + 5);
        autoplay.firstRun = true;
        autoplay.throttleOnly = true;
        autoplay.maxFrames = static_cast<std::uint64_t>(frames) + 1;
        autoplay.afterFrame = [&] { meter.Frame(); };
        kelkka::RunAutoplay(game, autoplay);
    } else {
        game.LoadScene(scene);
        game.Step(1);  // the scene in place, before the meter's first frame
        if (still) {
            platform::Object* snow = game.engine().Find("Snowfall");
            platform::Object* sled = game.engine().Find("Canvas/Sled");
            auto* idle = sled ? sled->GetComponent<platform::Animator>() : nullptr;
            if (!snow || !idle) return std::fprintf(stderr, "window_bench: %s has no snow or idling sled\n", scene.c_str()), 1;
            snow->SetActive(false);
            idle->SetEnabled(false);
        }
        for (int i = 0; i <= frames; ++i) {
            game.Step(1);
            meter.Frame();
        }
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(game.renderer()->sdl(), &info);
    int drawnWidth = 0, drawnHeight = 0;  // what the window's renderer draws on
    SDL_GetRendererOutputSize(game.renderer()->sdl(), &drawnWidth, &drawnHeight);
    const double fps = meter.wall > 0 ? static_cast<double>(meter.frames) / meter.wall : 0.0;
    const nlohmann::json line = {
        {"scene", scene},          {"still", still},          {"width", drawnWidth},
        {"quality", platform::Screen::Of(game.engine()).qualityLevel()},
        {"height", drawnHeight},   {"renderer", info.name ? info.name : ""},
        {"frames", meter.frames},  {"seconds", meter.wall},
        {"fps", fps},              {"cpu_seconds", meter.cpu},
        {"cpu_ms_per_frame", meter.frames > 0 ? meter.cpu * 1000.0 / meter.frames : 0.0},
        {"main_thread_cpu_ms_per_frame",
         meter.frames > 0 ? meter.mainCpu * 1000.0 / meter.frames : 0.0},
        {"texture_mb", static_cast<double>(game.renderer()->stats().textureBytes) / (1 << 20)}};
    std::printf("%s\n", line.dump().c_str());
    return 0;
}
