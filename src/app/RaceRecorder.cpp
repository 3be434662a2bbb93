/*
 * Turns a race being played into a replay. A course scene's load starts the game's input tape and
 * takes the header, each rendered frame then feeds the race watch and the pose recorder, and the
 * frame that ends the race packs tape, outcome and poses into one run. Loading any other scene
 * drops the recording.
 */
#include "app/RaceRecorder.h"

#include "app/BestRuns.h"
#include "app/Game.h"
#include "app/RaceReplay.h"
#include "app/RaceWatch.h"
#include "menus/SettingsLoader.h"
#include "online/ReplayUploads.h"
#include "race/GameManager.h"
#include "race/SceneCourse.h"
#include "replay/InputTape.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"

namespace kelkka {

RaceRecorder::RaceRecorder(Game& game) : game_(game) {}
RaceRecorder::~RaceRecorder() = default;

void RaceRecorder::SceneLoading(platform::Engine& /*engine*/, const std::string& name) {
    // The watch goes even when the recording continues into the second copy; Render makes a new
    // one for the scene then in play.
    watch_.reset();
    if (!CourseOfScene(name)) {
        // Left the race before its end: nothing to keep.
        if (recording_) game_.tape().Stop();
        recording_ = false;
        return;
    }
    // The first copy marks the store for the second; that load continues the run.
    if (recording_ && savedstate::SPrefs::GetInt(savedstate::keys::Loaded) == SettingsLoader::kFirstCopy) {
        return;
    }
    header_ = RaceHeader(game_);
    header_.rider = savedstate::SPrefs::GetString(savedstate::keys::TempNimi);
    game_.tape().Record();
    poses_ = {};
    recording_ = true;
}

void RaceRecorder::Render(platform::Engine& engine) {
    if (!recording_) return;
    if (!watch_) {
        watch_ = std::make_unique<RaceWatch>(game_);
        // Until a race is found the watch is thrown away and tried again next frame.
        if (!watch_->racing()) {
            watch_.reset();
            return;
        }
    }
    const bool ended = watch_->AfterFrame();
    if (const GameManager* gm = watch_->manager()) poses_.AfterFrame(*gm);
    if (ended) Finish(engine);
}

void RaceRecorder::Finish(platform::Engine& engine) {
    // Report and the poses need the watch, so it is reset only after both; the run is moved away
    // last, once its readers are done.
    replay::Replay run;
    run.header = header_;
    game_.tape().TakeRecording(run.frames, run.steps);
    AutoplayResult result;
    watch_->Report(result);
    run.outcome = OutcomeOf(result);
    if (const GameManager* gm = watch_->manager()) run.poses = poses_.Finish(*gm);
    recording_ = false;
    watch_.reset();
    KeepIfBest(run);
    online::ReplayUploads::NoteFinished(engine, run);
    lastRun_ = std::move(run);
}

}  // namespace kelkka
