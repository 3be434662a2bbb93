#include "app/AutoplayRun.h"

#include <chrono>
#include <fstream>

#include "app/Game.h"
#include "platform/core/Log.h"
#include "platform/core/SceneError.h"
#include "race/AutoplayRider.h"
#include "race/GameManager.h"
#include "race/RaceFlags.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"

namespace kelkka {

nlohmann::json AutoplayResult::ToJson() const {
    return {{"ending", ending},         {"time", time},
            {"coins", coins},           {"backflips", backflips},
            {"frontflips", frontflips}, {"distance", distance},
            {"frames", frames},         {"sim_seconds", simSeconds},
            {"wall_seconds", wallSeconds}};
}

namespace {

std::string EndingOf(const GameManager& gm) {
    if (gm.Maalissa) return "finish";
    if (gm.irroitettuOtteesta) return "crash";
    if (gm.fuelFinished) return "fuel";
    return "";
}

}  // namespace

AutoplayResult RunAutoplay(Game& game, const AutoplayOptions& options) {
    using savedstate::SPrefs;
    namespace keys = savedstate::keys;
    SPrefs::SetInt(keys::SelectedLevel, options.level);
    SPrefs::SetInt(keys::SelectedCar, options.sled);
    SPrefs::SetInt(keys::SelectedGear, options.outfit);

    const auto started = std::chrono::steady_clock::now();
    platform::Engine& engine = game.engine();
    engine.time().SetTimeScale(1.0f);
    game.LoadScene("Level" + std::to_string(options.level));
    auto* rider = engine.CreateObject("AutoplayRider").AddComponent<AutoplayRider>();
    rider->backFlips = options.backFlips;

    AutoplayResult result;
    GameManager* gm = game.Find<GameManager>();
    if (!gm) {
        throw platform::SceneError(engine.ScenePath(engine.activeSceneName()).string() +
                                   ": no race controller (GameManager): the run cannot end");
    }
    const auto& flags = SharedRaceFlags();
    const double limit = engine.time().time() + options.maxSimSeconds;
    const std::uint64_t frameLimit =
        engine.time().frameCount() +
        (options.maxFrames > 0 ? options.maxFrames
                               : static_cast<std::uint64_t>((options.maxSimSeconds + 120.0) * 60.0));
    std::ofstream trace;
    if (!options.tracePath.empty()) {
        trace.open(options.tracePath);
        trace << "frame,time,x,y,pitch,speed,airborne,wheelie,released\n";
    }
    for (;;) {
        game.Step(1);
        if (trace.is_open() && engine.time().frameCount() % 10 == 0 && gm->player) {
            const glm::vec3 p = gm->player->position();
            trace << engine.time().frameCount() << ',' << gm->TotalEndTime << ',' << p.x << ','
                  << p.y << ',' << gm->player->eulerAngles().z << ',' << flags.Vauhti << ','
                  << flags.vielaIlmassa << ',' << flags.keulittaa << ',' << flags.OteKirposi
                  << '\n';
        }
        // The flip flags stand for exactly one frame per flip.
        result.backflips += flags.takaVolttaa ? 1 : 0;
        result.frontflips += flags.etuVolttaa ? 1 : 0;
        result.ending = EndingOf(*gm);
        // The run is over once an ending froze the scene behind its menu.
        if (!result.ending.empty() && engine.time().timeScale() == 0.0f) break;
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (engine.time().time() > limit || engine.time().frameCount() >= frameLimit ||
            wall > options.maxWallSeconds) {
            if (result.ending.empty()) {
                platform::LogError("autoplay: the run never ended (" +
                                   std::to_string(engine.time().frameCount()) + " frames, " +
                                   std::to_string(engine.time().time()) + " s of scene time, " +
                                   std::to_string(wall) + " s of wall time)");
                result.ending = "timeout";
            }
            break;
        }
    }
    {
        result.time = gm->TotalEndTime;
        result.coins = gm->LevelCoins;
        result.distance = gm->DistanceTemp;
    }
    result.frames = engine.time().frameCount();
    result.simSeconds = engine.time().time();
    result.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return result;
}

}  // namespace kelkka
