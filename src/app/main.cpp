// kelkka: the game. With --headless it runs the same engine with no window and a fixed frame
// time, and prints a one-line JSON summary.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "app/AutoplayRun.h"
#include "app/Game.h"
#include "app/PlayScript.h"
#include "app/PlaySession.h"
#include "app/ReplayCommand.h"
#include "app/ScratchDataDir.h"
#include "platform/core/Engine.h"
#include "replay/BuildId.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/SceneError.h"
#include "platform/services/prefs/PlayerNotice.h"
#include "platform/services/prefs/PrefsStore.h"
#include "replay/ReplayFile.h"

namespace {

// What Parse fills from the command line. Empty paths, a negative screenshotTime and a zero width
// or height stand for "not asked for", and main and the Run functions test for those values to
// choose a mode or a fallback size.
struct Args {
    bool headless = false;
    std::string scene = "Loader";  // the advert controller, then the main menu
    // Used by RunHeadless alone; the other modes end by their own conditions.
    int frames = 600;
    std::string dataDir;
    bool autoplay = false;
    kelkka::AutoplayOptions ride;
    // --screenshot T FILE: the frame at scene time T, drawn offscreen.
    double screenshotTime = -1.0;
    std::string screenshotFile;
    int width = 0;  // 0: the window's default, 1920 x 1080 for a screenshot
    int height = 0;
    std::string playScript;  // --play FILE
    std::string recordFile;  // --record FILE: the run's replay
    std::string replayFile;  // --replay FILE: re-run a replay
};

// Written to stderr to keep it apart from the JSON a mode prints on stdout.
void Usage() {
    std::fprintf(stderr,
                 "usage: kelkka [--headless] [--scene NAME] [--frames N] [--data-dir DIR]\n"
                 "       kelkka --headless --autoplay --level N [--sled S] [--outfit O]\n"
                 "              [--backflips | --throttle-only] [--first-run] [--data-dir DIR]\n"
                 "              [--record FILE]\n"
                 "       kelkka [--headless] --replay FILE [--record FILE]\n"
                 "       kelkka --build-id\n"
                 "       kelkka --headless [--scene NAME | --autoplay --level N]\n"
                 "              --screenshot T FILE.png [--width W] [--height H]\n"
                 "       kelkka [--headless] --play SCRIPT [--scene NAME] [--data-dir DIR]\n"
                 "              [--width W] [--height H]\n");
}

// Reads the options; returns what is wrong with them, or "" when they can be used.
std::string Parse(int argc, char** argv, Args& args) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        std::string error;
        // Returns false so that a check can store its message and fail in one expression; the
        // message leaves Parse at the end of this pass of the loop.
        auto fail = [&](std::string why) {
            error = std::move(why);
            return false;
        };
        // Consumes the next argument by advancing i, so the loop does not read it again as an
        // option. A following word that starts with dashes is taken as the value too.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return fail(a + " needs a value");
            out = argv[++i];
            return true;
        };
        auto number = [&](int& out, long low, long high) {
            std::string text;
            if (!value(text)) return false;
            char* end = nullptr;
            const long n = std::strtol(text.c_str(), &end, 10);
            // strtol on empty text gives 0 with end at the terminator, which would pass as a
            // number, hence the test for empty. `12x` stops at the x and is refused; a number too
            // large for a long comes back as the largest long and fails the upper limit.
            if (text.empty() || *end != '\0' || n < low || n > high) {
                return fail(a + " " + text + ": not a whole number from " + std::to_string(low) +
                            " to " + std::to_string(high));
            }
            // The cast loses nothing: the widest range passed in ends at 100000000, which fits a
            // 32-bit int.
            out = static_cast<int>(n);
            return true;
        };
        bool ok = true;
        if (a == "--headless") {
            args.headless = true;
        } else if (a == "--scene") {
            ok = value(args.scene);
        } else if (a == "--frames") {
            ok = number(args.frames, 0, 100000000);
        } else if (a == "--autoplay") {
            args.autoplay = true;
        } else if (a == "--level") {
            ok = number(args.ride.level, 0, 999);
        } else if (a == "--sled") {
            ok = number(args.ride.sled, 0, 999);
        } else if (a == "--outfit") {
            ok = number(args.ride.outfit, 0, 999);
        } else if (a == "--backflips") {
            args.ride.backFlips = true;
        } else if (a == "--throttle-only") {
            args.ride.throttleOnly = true;
        } else if (a == "--first-run") {
            args.ride.firstRun = true;
        } else if (a == "--trace") {
            ok = value(args.ride.tracePath);
        } else if (a == "--play") {
            ok = value(args.playScript);
        } else if (a == "--record") {
            ok = value(args.recordFile);
        } else if (a == "--replay") {
            ok = value(args.replayFile);
        } else if (a == "--data-dir") {
            // An empty folder name is refused because an empty dataDir already means that none was
            // given.
            ok = value(args.dataDir) && (!args.dataDir.empty() || fail("--data-dir needs a folder"));
        } else if (a == "--screenshot") {
            std::string t;
            ok = value(t) && value(args.screenshotFile);
            char* end = nullptr;
            if (ok) args.screenshotTime = std::strtod(t.c_str(), &end);
            // Written as !(x >= 0) rather than x < 0 so that `nan`, which strtod accepts, is
            // refused too. A negative time has to be refused because it would read as no
            // screenshot at all.
            if (ok && (t.empty() || *end != '\0' || !(args.screenshotTime >= 0.0))) {
                ok = fail("--screenshot " + t + ": not a time in seconds");
            }
        } else if (a == "--width") {
            ok = number(args.width, 1, 16384);
        } else if (a == "--height") {
            ok = number(args.height, 1, 16384);
        } else {
            ok = fail("unknown option " + a);
        }
        if (!ok) return error;
    }
    // Values that name shipped data must name something there.
    namespace fs = std::filesystem;
    const fs::path data = platform::AssetDir();
    // These checks run for defaults as well as for given values, whatever the mode: a plain
    // windowed start also needs the default level, sled and outfit to be there.
    if (!fs::exists(platform::Engine::ScenePath(args.scene))) {
        return "--scene " + args.scene + ": no such scene in " + (data / "scenes").string();
    }
    // The names are built from the parsed numbers, not the typed text: `--level 07` becomes 7 and
    // looks for the scene Level7.
    const std::string level = std::to_string(args.ride.level);
    const std::string sled = std::to_string(args.ride.sled);
    const std::string outfit = std::to_string(args.ride.outfit);
    if (!fs::exists(platform::Engine::ScenePath("Level" + level))) return "--level " + level + ": no such course";
    if (!fs::exists(data / "templates" / ("Car" + sled + ".json"))) return "--sled " + sled + ": no such sled";
    if (!fs::is_directory(data / "sprites" / "kuski" / outfit)) return "--outfit " + outfit + ": no such outfit";
    return {};
}

// Rides a course from the given store, or from an empty one made for the run.
int RunAutoplay(const Args& args) {
    // Kept outside the inner block so that it outlives the game: the game closes first, then the
    // destructor removes the folder.
    std::optional<kelkka::ScratchDataDir> scratch;
    if (args.dataDir.empty()) scratch.emplace("autoplay");
    int status = 0;
    {
        kelkka::GameOptions options;
        options.dataDir = scratch ? scratch->path() : std::filesystem::path(args.dataDir);
        const bool screenshot = args.screenshotTime >= 0.0;
        options.offscreen = screenshot;
        options.window.width = args.width > 0 ? args.width : 1920;
        options.window.height = args.height > 0 ? args.height : 1080;
        kelkka::Game game(options);
        kelkka::AutoplayOptions ride = args.ride;
        if (screenshot) {
            // The ride stops at T seconds into the scene; only that frame is drawn.
            game.renderer()->SetDrawing(false);
            ride.maxSimSeconds = args.screenshotTime;
        }
        replay::Replay recording;
        const bool record = !args.recordFile.empty();
        const kelkka::AutoplayResult result = kelkka::RunAutoplay(game, ride, record ? &recording : nullptr);
        // Written before the summary is printed, so a write that throws leaves no JSON line on
        // stdout.
        if (record) replay::WriteReplayFile(args.recordFile, recording);
        nlohmann::json summary = result.ToJson();
        if (screenshot) {
            platform::SdlRenderer& renderer = *game.renderer();
            // Drawn straight from the state the ride ended in, without another step that would
            // move the clock on.
            renderer.Draw(game.engine());
            status = renderer.SaveScreenshot(args.screenshotFile) ? 0 : 1;
            summary["screenshot"] = args.screenshotFile;
            summary["draw_calls"] = renderer.stats().drawCalls;
            summary["texture_bytes"] = renderer.stats().textureBytes;
        } else {
            // A timeout counts as a failure only here: with a screenshot the time limit is how the
            // ride is meant to stop, so there the status follows the saved file.
            status = result.ending == "timeout" ? 1 : 0;
        }
        std::printf("%s\n", summary.dump().c_str());
    }
    return status;
}

// Runs the scene undrawn up to scene time T, then draws that frame offscreen and saves it.
int RunScreenshot(const Args& args) {
    kelkka::GameOptions options;
    options.dataDir = args.dataDir;
    options.offscreen = true;
    options.window.width = args.width > 0 ? args.width : 1920;
    options.window.height = args.height > 0 ? args.height : 1080;
    kelkka::Game game(options);
    game.LoadScene(args.scene);
    platform::SdlRenderer& renderer = *game.renderer();
    renderer.SetDrawing(false);
    // The frame drawn is the first whose clock reaches T. A scene frozen at time scale 0 never
    // gets there, so the run gives up after a generous number of frames.
    const platform::Time& time = game.engine().time();
    // Allows twenty times the frames T needs at full speed, plus 60 so that a tiny T has some
    // room. If a frame were 0.02 s, T = 10 would give 500 * 20 + 60 = 10060 frames.
    const double frameLimit = args.screenshotTime / kelkka::Game::kHeadlessFrame * 20.0 + 60.0;
    for (int frame = 0; frame < frameLimit; ++frame) {
        // Looks one frame ahead, because the drawn step after the loop advances the clock as well.
        // With a frame of 0.02 s, time scale 1 and T = 1, the loop stops at 0.98 and the drawn
        // frame shows 1.00. The 1e-9 keeps rounding in the summed times from costing an extra
        // frame.
        if (time.time() + kelkka::Game::kHeadlessFrame * time.timeScale() >= args.screenshotTime - 1e-9) {
            break;
        }
        game.Step(1);
    }
    renderer.SetDrawing(true);
    // Also reached when the limit ran out: the picture is then of an earlier time, which
    // sim_seconds in the summary shows.
    game.Step(1);
    if (!renderer.SaveScreenshot(args.screenshotFile)) return 1;
    const platform::RenderStats& stats = renderer.stats();
    nlohmann::json summary = {{"scene", game.engine().activeSceneName()},
                              {"sim_seconds", game.engine().time().time()},
                              {"screenshot", args.screenshotFile},
                              {"draw_calls", stats.drawCalls},
                              {"texture_bytes", stats.textureBytes}};
    std::printf("%s\n", summary.dump().c_str());
    return 0;
}

// Plays a script of a player's input, headless or in a window; see docs/play.md.
int RunPlay(const Args& args) {
    std::ifstream file(args.playScript, std::ios::binary);
    std::ostringstream source;
    source << file.rdbuf();
    std::vector<kelkka::PlayCommand> commands;
    try {
        // Tested after the read but inside the try, so a file that did not open is reported the
        // same way as a script that does not parse.
        if (!file) throw kelkka::PlayScriptError("cannot read it");
        commands = kelkka::ParsePlayScript(source.str());
    } catch (const kelkka::PlayScriptError& e) {
        const std::string why = args.playScript + ": " + e.what();
        std::fprintf(stderr, "kelkka: %s\n", why.c_str());
        // The failure goes to stdout as JSON too, for whatever reads the run's output there.
        std::printf("%s\n", nlohmann::json{{"status", "failed"}, {"error", why}}.dump().c_str());
        return 2;
    }
    kelkka::GameOptions options;
    options.headless = args.headless;
    options.windowlessEvents = args.headless;
    options.dataDir = args.dataDir;
    if (args.headless) {
        // Drawn offscreen only for the shots asked for.
        for (const auto& c : commands) options.offscreen |= c.kind == kelkka::PlayCommand::Kind::Shot;
        options.window.width = args.width > 0 ? args.width : 1920;
        options.window.height = args.height > 0 ? args.height : 1080;
    } else {
        if (args.width > 0) options.window.width = args.width;
        if (args.height > 0) options.window.height = args.height;
    }
    options.recordRaces = true;
    options.ghosts = true;
    kelkka::Game game(options);
    // offscreen stays off when the script asks for no shot, so the renderer is tested before use.
    if (args.headless && game.renderer()) game.renderer()->SetDrawing(false);
    kelkka::PlaySession session(game, std::move(commands), std::cout);
    game.LoadScene(args.scene);
    const int status = session.Run();
    // The higher of the two codes wins: a session that returned 0 but left no race to write gives
    // 1, and a 2 from the session stays 2. The write is tried whatever the session returned.
    return args.recordFile.empty() ? status : std::max(status, kelkka::WriteLastRun(game, args.recordFile));
}

int RunHeadless(const Args& args) {
    kelkka::GameOptions options;
    options.dataDir = args.dataDir;
    kelkka::Game game(options);
    // Started after the game is built: wall_seconds covers loading the scene and running its
    // frames, not start-up.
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

// Picks one mode, tested in a fixed order: script, replay, autoplay, screenshot, plain headless
// run, window. The order matters because several options can be set at once and the first match
// returns. main itself gives 2 for options it cannot use and 1 for an exception; otherwise the
// chosen mode supplies the code.
int main(int argc, char** argv) {
    // Which replays this binary re-runs exactly (the score server's verifier asks).
    if (argc == 2 && std::string_view(argv[1]) == "--build-id") {
        std::printf("%s\n", std::string(replay::BuildId()).c_str());
        return 0;
    }
    Args args;
    if (const std::string error = Parse(argc, argv, args); !error.empty()) {
        std::fprintf(stderr, "kelkka: %s\n", error.c_str());
        Usage();
        return 2;
    }
    // Each mode creates its game inside this block, so by the time a handler below runs, unwinding
    // has already destroyed it.
    try {
        if (!args.playScript.empty()) {
            // The comma operator prints the usage and then yields 2 as the return value.
            if (args.autoplay || args.screenshotTime >= 0.0) return Usage(), 2;
            return RunPlay(args);
        }
        if (!args.replayFile.empty()) {
            platform::WindowOptions window;
            if (args.width > 0) window.width = args.width;
            if (args.height > 0) window.height = args.height;
            return kelkka::RunReplayCommand(args.replayFile, args.headless, window, args.recordFile);
        }
        if (args.autoplay) return args.headless ? RunAutoplay(args) : (Usage(), 2);
        if (args.headless && args.screenshotTime >= 0.0) return RunScreenshot(args);
        if (args.headless) return RunHeadless(args);
        kelkka::GameOptions options;
        options.headless = false;
        options.dataDir = args.dataDir;
        options.recordRaces = true;
        options.ghosts = true;
        if (args.width > 0) options.window.width = args.width;
        if (args.height > 0) options.window.height = args.height;
        options.windowAsStored = args.width == 0 && args.height == 0;
        kelkka::Game game(options);
        game.LoadScene(args.scene);
        game.RunWindowed();
        return 0;
    } catch (const platform::SceneError& e) {
        platform::LogError(e.what());
        return 1;
    } catch (const platform::PrefsStoreError& e) {
        platform::TellPlayer("The game cannot save", e.what());
        return 1;
    } catch (const std::exception& e) {
        platform::LogError(std::string("kelkka: ") + e.what());
        return 1;
    }
}
