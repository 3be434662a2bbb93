// kelkka: the game. With --headless it runs the same engine with no window and a fixed frame
// time, and prints a one-line JSON summary.
#include <chrono>
#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "app/AutoplayRun.h"
#include "app/Game.h"
#include "platform/core/Log.h"
#include "platform/core/SceneError.h"
#include "platform/services/PrefsStore.h"

namespace {

struct Args {
    bool headless = false;
    std::string scene = "Sandbox";
    int frames = 600;
    std::string dataDir;
    bool autoplay = false;
    kelkka::AutoplayOptions ride;
};

void Usage() {
    std::fprintf(stderr,
                 "usage: kelkka [--headless] [--scene NAME] [--frames N] [--data-dir DIR]\n"
                 "       kelkka --headless --autoplay --level N [--sled S] [--outfit O]\n"
                 "              [--backflips] [--data-dir DIR]\n");
}

bool Parse(int argc, char** argv, Args& args) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        auto number = [&](int& out, long low, long high) {
            std::string text;
            if (!value(text)) return false;
            char* end = nullptr;
            const long n = std::strtol(text.c_str(), &end, 10);
            if (text.empty() || *end != '\0' || n < low || n > high) return false;
            out = static_cast<int>(n);
            return true;
        };
        if (a == "--headless") {
            args.headless = true;
        } else if (a == "--scene") {
            if (!value(args.scene)) return false;
        } else if (a == "--frames") {
            if (!number(args.frames, 0, 100000000)) return false;
        } else if (a == "--autoplay") {
            args.autoplay = true;
        } else if (a == "--level") {
            if (!number(args.ride.level, 0, 999)) return false;
        } else if (a == "--sled") {
            if (!number(args.ride.sled, 0, 999)) return false;
        } else if (a == "--outfit") {
            if (!number(args.ride.outfit, 0, 999)) return false;
        } else if (a == "--backflips") {
            args.ride.backFlips = true;
        } else if (a == "--data-dir") {
            if (!value(args.dataDir)) return false;
        } else {
            return false;
        }
    }
    return true;
}

// Rides a course from the given store, or from an empty one made for the run.
int RunAutoplay(const Args& args) {
    std::filesystem::path dir = args.dataDir;
    const bool temporary = dir.empty();
    if (temporary) {
        dir = std::filesystem::temp_directory_path() /
              ("kelkka-autoplay-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    }
    int status = 0;
    {
        kelkka::GameOptions options;
        options.dataDir = dir;
        kelkka::Game game(options);
        const kelkka::AutoplayResult result = kelkka::RunAutoplay(game, args.ride);
        std::printf("%s\n", result.ToJson().dump().c_str());
        status = result.ending == "timeout" ? 1 : 0;
    }
    if (temporary) {
        platform::SetActivePrefsStore(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    return status;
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
        if (args.autoplay) return args.headless ? RunAutoplay(args) : (Usage(), 2);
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
