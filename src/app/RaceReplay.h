// Replays of races: the header a recording starts from, and the re-run of a replay on this
// engine, which reports the same summary as the autoplay and says whether it came out
// exactly as recorded.
#pragma once

#include <functional>
#include <string>

#include "app/AutoplayRun.h"
#include "replay/Replay.h"

namespace kelkka {

class Game;

// What the race about to load will read: the choices and levels in the store, the clock.
replay::ReplayHeader RaceHeader(Game& game);
replay::ReplayOutcome OutcomeOf(const AutoplayResult& result);

struct ReplayRun {
    AutoplayResult result;
    bool matches = false;    // the re-run's outcome is the recorded one, bit for bit
    std::string divergence;  // where the re-run left the recording, if it did
    replay::PoseTrack poses;  // the sled's, as the re-run rode it: a ghost of it
    nlohmann::json ToJson() const;
};

// Re-runs a replay from its header: writes its choices to the store, restores the clock,
// loads the course and plays the recorded controls back, frame by frame. `afterFrame`
// (drawing in real time, for a window) is called after each frame.
ReplayRun RunReplay(Game& game, const replay::Replay& replay,
                    const std::function<void()>& afterFrame = {});

}  // namespace kelkka
