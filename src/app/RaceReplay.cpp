/*
 * Takes down the conditions a race starts under and plays a recorded race again from them.
 * RaceHeader reads the selections from the store and the clock from the engine; RunReplay writes
 * them back, loads the course and steps the recorded frames with the tape supplying the input. The
 * first frame whose physics steps differ ends the re-run, and the result matches only if nothing
 * diverged and the outcome equals the recorded one.
 */
#include "app/RaceReplay.h"

#include <chrono>
#include <optional>

#include "app/Game.h"
#include "app/RaceWatch.h"
#include "race/GameManager.h"
#include "race/SceneCourse.h"
#include "race/ghost/PoseRecorder.h"
#include "replay/BuildId.h"
#include "replay/InputTape.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"

namespace kelkka {

using savedstate::SPrefs;
namespace keys = savedstate::keys;

namespace {

// The order is that of the header's upgrades: entry i is read and written through key i, so
// reordering the keys would put recorded values on other upgrades.
constexpr const savedstate::NumberedKey* kUpgradeKeys[6] = {
    &keys::Engine, &keys::Speed, &keys::SuspensionBackFront, &keys::SuspensionBackBack,
    &keys::TrackFriction, &keys::FrontSuspension};

void WriteToStore(const replay::ReplayHeader& h) {
    SPrefs::SetInt(keys::SelectedLevel, h.level);
    SPrefs::SetInt(keys::SelectedCar, h.sled);
    SPrefs::SetInt(keys::SelectedGear, h.outfit);
    for (std::size_t i = 0; i < h.upgrades.size(); ++i) {
        SPrefs::SetInt((*kUpgradeKeys[i])(h.sled), h.upgrades[i]);
    }
    SPrefs::SetInt(keys::Loaded, h.loaded);
}

std::string FrameText(std::uint8_t steps) {
    return steps == replay::kFrozenFrame ? std::string("no time") : std::to_string(steps) + " physics steps";
}

}  // namespace

replay::ReplayHeader RaceHeader(Game& game) {
    replay::ReplayHeader h;
    h.buildId = std::string(replay::BuildId());
    h.level = SPrefs::GetInt(keys::SelectedLevel);
    h.sled = SPrefs::GetInt(keys::SelectedCar);
    h.outfit = SPrefs::GetInt(keys::SelectedGear);
    for (std::size_t i = 0; i < h.upgrades.size(); ++i) {
        // Upgrade keys are numbered by sled, so h.sled has to be read before this loop.
        h.upgrades[i] = SPrefs::GetInt((*kUpgradeKeys[i])(h.sled));
    }
    h.loaded = SPrefs::GetInt(keys::Loaded);
    h.frameSeconds = Game::kHeadlessFrame;
    h.clock = game.engine().time().Save();
    h.atFrameEnd = game.engine().inFrame();
    return h;
}

// Wall time is left out, so two runs can compare equal however long they took.
replay::ReplayOutcome OutcomeOf(const AutoplayResult& r) {
    replay::ReplayOutcome o;
    o.ending = r.ending;
    o.time = r.time;
    o.coins = r.coins;
    o.distance = r.distance;
    o.frames = r.frames;
    o.backflips = r.backflips;
    o.frontflips = r.frontflips;
    o.x = r.pose[0];
    o.y = r.pose[1];
    o.angle = r.pose[2];
    o.vx = r.pose[3];
    o.vy = r.pose[4];
    o.spin = r.pose[5];
    return o;
}

nlohmann::json ReplayRun::ToJson() const {
    nlohmann::json j = result.ToJson();
    j["matches"] = matches;
    if (!divergence.empty()) j["divergence"] = divergence;
    return j;
}

// Store, clock and tape are set before the scene loads, so the load already runs under the
// recorded conditions. A divergence doesn't throw: it is put into the result as text, and the
// report is still filled in.
ReplayRun RunReplay(Game& game, const replay::Replay& replay,
                    const std::function<void()>& afterFrame) {
    const auto started = std::chrono::steady_clock::now();
    const replay::ReplayHeader& h = replay.header;
    platform::Engine& engine = game.engine();
    WriteToStore(h);
    engine.time().Restore(h.clock);
    replay::InputTape& tape = game.tape();
    tape.Play(replay.steps);
    const std::string scene = SceneOfCourse(h.level);
    if (h.atFrameEnd) {
        engine.LoadSceneAsAtFrameEnd(scene);
    } else {
        game.LoadScene(scene);
    }

    ReplayRun run;
    // A race loaded at a frame's end loads its second copy at the end of the first frame:
    // the watch follows the controller of the copy in play.
    std::optional<RaceWatch> watch;
    PoseRecorder poses;
    std::uint64_t frame = 0;
    for (const replay::FrameRun& f : replay.frames) {
        // After a divergence this condition also fails for the later runs of frames, so no more
        // are played. A run with count 3 and steps 2 stands for three frames of two steps each.
        for (std::uint32_t i = 0; i < f.count && run.divergence.empty(); ++i, ++frame) {
            // A frozen frame while the re-run's race goes on was a pause (the re-run does
            // not press the pause key): it passes no time.
            const bool paused = f.steps == replay::kFrozenFrame && engine.time().timeScale() > 0.0f;
            engine.Frame(paused ? 0.0 : h.frameSeconds);
            if (!watch || watch->manager() != game.Find<GameManager>()) watch.emplace(game);
            watch->AfterFrame();
            if (watch->manager()) poses.AfterFrame(*watch->manager());
            if (afterFrame) afterFrame();
            const std::uint8_t held = paused ? replay::kFrozenFrame : tape.thisFrame();
            // If frame 120 was recorded with 2 steps and now holds 3, the text reads "frame 120
            // held 3 physics steps, the recording 2 physics steps". Frames count from 0 across all
            // runs.
            if (held != f.steps) {
                run.divergence = "frame " + std::to_string(frame) + " held " + FrameText(held) +
                                 ", the recording " + FrameText(f.steps);
            }
        }
    }
    // Checked only when every frame agreed, since a re-run cut short would leave reads over
    // anyway.
    if (run.divergence.empty() && (tape.overrun() || tape.readsLeft() > 0)) {
        run.divergence = tape.overrun() ? "the drive read more controls than were recorded"
                                        : "the drive read fewer controls than were recorded";
    }
    tape.Stop();
    if (!watch) watch.emplace(game);
    watch->Report(run.result);
    if (watch->manager()) run.poses = poses.Finish(*watch->manager());
    // Set before the comparison below, so a re-run without an ending is compared as "timeout".
    if (run.result.ending.empty()) run.result.ending = "timeout";
    run.result.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    run.matches = run.divergence.empty() && OutcomeOf(run.result) == replay.outcome;
    return run;
}

}  // namespace kelkka
