// kelkka: the game. With --headless it runs the same engine with no window and a fixed frame
// time, and prints a one-line JSON summary.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "app/Game.h"
#include "platform/core/Log.h"
#include "platform/core/SceneError.h"

namespace {

struct Args {
    bool headless = false;
    std::string scene = "Sandbox";
    int frames = 600;
    std::string dataDir;
};

void Usage() {
    std::fprintf(stderr,
                 "usage: kelkka [--headless] [--scene NAME] [--frames N] [--data-dir DIR]\n");
}

bool Parse(int argc, char** argv, Args& args) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            args.headless = true;
        } else if (a == "--scene") {
            if (!value(args.scene)) return false;
        } else if (a == "--frames") {
            if (!value(v)) return false;
            char* end = nullptr;
            long n = std::strtol(v.c_str(), &end, 10);
            if (*end != '\0' || n < 0 || n > 100000000) return false;
            args.frames = static_cast<int>(n);
        } else if (a == "--data-dir") {
            if (!value(args.dataDir)) return false;
        } else {
            return false;
        }
    }
    return true;
}

int RunHeadless(const Args& args) {
    kelkka::GameOptions options;
    options.dataDir = args.dataDir;
    kelkka::Game game(options);
    auto started = std::chrono::steady_clock::now();
    game.LoadScene(args.scene);
    game.Step(args.frames);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const auto& e = game.engine();
    size_t components = 0;
    for (const auto& o : e.objects()) components += o->components().size();
    nlohmann::json summary = {{"scene", e.activeSceneName()},
                              {"frames", e.time().frameCount()},
                              {"objects", e.objects().size()},
                              {"components", components},
                              {"sim_seconds", e.time().time()},
                              {"wall_seconds", wall}};
    std::printf("%s\n", summary.dump().c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Args args;
    if (!Parse(argc, argv, args)) {
        Usage();
        return 2;
    }
    try {
        if (args.headless) return RunHeadless(args);
        kelkka::GameOptions options;
        options.headless = false;
        options.dataDir = args.dataDir;
        kelkka::Game game(options);
        game.LoadScene(args.scene);
        game.RunWindowed();
        return 0;
    } catch (const platform::SceneError& e) {
        platform::LogError(e.what());
        return 1;
    } catch (const std::exception& e) {
        platform::LogError(std::string("kelkka: ") + e.what());
        return 1;
    }
}
