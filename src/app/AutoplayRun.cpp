#include "app/AutoplayRun.h"

#include <chrono>
#include <fstream>

#include "app/Game.h"
#include "race/AutoplayRider.h"
#include "race/GameManager.h"
#include "race/RaceFlags.h"
#include "race/RunEnding.h"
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
    const auto& flags = SharedRaceFlags();
    const double limit = engine.time().time() + options.maxSimSeconds;
    std::ofstream trace;
    if (!options.tracePath.empty()) {
        trace.open(options.tracePath);
        trace << "frame,time,x,y,pitch,speed,airborne,wheelie,released\n";
    }
    while (gm) {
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
        result.ending = RunEnding(*gm);
        // The run is over once an ending froze the scene behind its menu.
        if (!result.ending.empty() && engine.time().timeScale() == 0.0f) break;
        if (engine.time().time() > limit) {
            result.ending = result.ending.empty() ? "timeout" : result.ending;
            break;
        }
    }
    if (gm) {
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
