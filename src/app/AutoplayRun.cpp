/*
 * Rides one race from stored choices to a result, stepping the game frame by frame without waiting
 * for real time. The choices go to the store first, then the scene loads, and only then are the
 * race controller looked up and the watchers built. Each frame passes through the game step, the
 * caller's hook, the optional trace and the race watch, which decides whether the run is over.
 * Afterwards the watch fills in the result, and a recording takes its frames, outcome and poses
 * from the same run.
 */
#include "app/AutoplayRun.h"

#include <chrono>
#include <fstream>

#include "app/Game.h"
#include "platform/core/Log.h"
#include "platform/core/SceneError.h"
#include "platform/input/VirtualInput.h"
#include "menus/FirstRunDefaults.h"
#include "app/RaceReplay.h"
#include "app/RaceWatch.h"
#include "race/AutoplayRider.h"
#include "race/GameManager.h"
#include "sled/drive/WheelJointCarMovement.h"
#include "racestate/RaceState.h"
#include "race/RunEnding.h"
#include "race/SceneCourse.h"
#include "race/ghost/PoseRecorder.h"
#include "replay/InputTape.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"

namespace kelkka {

namespace {

// The first ground roller's motor speed (degrees a second, negative forward): how far the
// track lags the ground after the brake stopped it.
float TrackSpeed(platform::Transform& player) {
    // A sled without this drive component gives 0, so the trace column is still filled.
    const auto* drive = player.object().GetComponent<WheelJointCarMovement>();
    return drive ? drive->motorBack1.motorSpeed : 0.0f;
}

}  // namespace

nlohmann::json AutoplayResult::ToJson() const {
    return {{"ending", ending},         {"time", time},
            {"coins", coins},           {"backflips", backflips},
            {"frontflips", frontflips}, {"distance", distance},
            {"frames", frames},         {"sim_seconds", simSeconds},
            {"wall_seconds", wallSeconds}, {"pose", pose}};
}

AutoplayResult RunAutoplay(Game& game, const AutoplayOptions& options, replay::Replay* recording) {
    using savedstate::SPrefs;
    namespace keys = savedstate::keys;
    // Comes before the three choices below, so that they have the last word over any default
    // stored under the same key.
    if (options.firstRun) WriteFirstRunDefaults();
    SPrefs::SetInt(keys::SelectedLevel, options.level);
    SPrefs::SetInt(keys::SelectedCar, options.sled);
    SPrefs::SetInt(keys::SelectedGear, options.outfit);

    const auto started = std::chrono::steady_clock::now();
    platform::Engine& engine = game.engine();
    engine.time().SetTimeScale(1.0f);
    // The header is taken and the tape started before the scene loads, so the recording covers the
    // run from its first step.
    if (recording) {
        recording->header = RaceHeader(game);
        game.tape().Record();
    }
    game.LoadScene(SceneOfCourse(options.level));
    if (options.autoRider) {
        auto* rider = engine.CreateObject("AutoplayRider").AddComponent<AutoplayRider>();
        rider->backFlips = options.backFlips;
        rider->throttleOnly = options.throttleOnly;
    }

    AutoplayResult result;
    GameManager* gm = game.Find<GameManager>();
    if (!gm) {
        throw platform::SceneError(engine.ScenePath(engine.activeSceneName()).string() +
                                   ": no race controller (GameManager): the run cannot end");
    }
    RaceWatch watch(game);
    PoseRecorder poses;
    const RaceFacts& flags = RaceState::Of(engine).facts();
    // Both limits are counted from the clock's present values, as the engine may have run before
    // this race. With the default 900 seconds and maxFrames at 0, the frame limit is (900 + 120) *
    // 60 = 61200 frames from here.
    const double limit = engine.time().time() + options.maxSimSeconds;
    const std::uint64_t frameLimit =
        engine.time().frameCount() +
        (options.maxFrames > 0 ? options.maxFrames
                               : static_cast<std::uint64_t>((options.maxSimSeconds + 120.0) * 60.0));
    std::ofstream trace;
    if (!options.tracePath.empty()) {
        trace.open(options.tracePath);
        trace << "frame,time,x,y,pitch,speed,airborne,wheelie,released,throttle,brake,tilt,track\n";
    }
    const auto* input = engine.GetSystem<platform::VirtualInput>();
    for (;;) {
        game.Step(1);
        if (options.afterFrame) options.afterFrame();
        // The player is checked each time because it is dereferenced below. Only frame numbers
        // divisible by 10 write a line.
        if (trace.is_open() && input && engine.time().frameCount() % 10 == 0 && gm->player) {
            const glm::vec3 p = gm->player->position();
            trace << engine.time().frameCount() << ',' << gm->TotalEndTime << ',' << p.x << ','
                  << p.y << ',' << gm->player->eulerAngles().z << ',' << flags.Vauhti << ','
                  << flags.vielaIlmassa << ',' << flags.keulittaa << ',' << flags.OteKirposi << ','
                  << input->GetButton("Accelerator") << ',' << input->GetButton("Brake") << ','
                  << input->GetAxisRaw("Horizontal") << ',' << TrackSpeed(*gm->player) << '\n';
        }
        // The watch and the poses see the frame before any exit from the loop, so the last frame
        // is counted and recorded too. An ending on the same frame as a limit counts as an ending.
        const bool ended = watch.AfterFrame();
        if (recording && watch.manager()) poses.AfterFrame(*watch.manager());
        if (ended) break;
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (engine.time().time() > limit || engine.time().frameCount() >= frameLimit ||
            wall > options.maxWallSeconds) {
            break;
        }
    }
    watch.Report(result);
    // No ending means a limit stopped the loop. The name is set before the outcome is taken below,
    // so a recording of such a run carries "timeout" as well.
    if (result.ending.empty()) {
        platform::LogError("autoplay: the run never ended (" + std::to_string(result.frames) +
                           " frames, " + std::to_string(result.simSeconds) + " s of scene time)");
        result.ending = "timeout";
    }
    if (recording) {
        game.tape().TakeRecording(recording->frames, recording->steps);
        recording->outcome = OutcomeOf(result);
        if (watch.manager()) recording->poses = poses.Finish(*watch.manager());
    }
    // Measured from before the scene load, so loading time is included.
    result.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return result;
}

}  // namespace kelkka
