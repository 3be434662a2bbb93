// Watches a race, frame by frame, for what its summary reports: the ending, the flips, and
// at the end the clock, the coins, the distance and the sled's pose. The autoplay and a
// replay's re-run report through the same watch, so their summaries compare.
#pragma once

#include "app/AutoplayRun.h"
#include "platform/core/Handle.h"

namespace kelkka {

class GameManager;

class RaceWatch {
public:
    explicit RaceWatch(Game& game);

    bool racing() const { return manager() != nullptr; }
    // The race controller watched: a race scene's first copy has its own, gone a frame later.
    const GameManager* manager() const;
    // After each frame. True once an ending froze the scene behind its menu.
    bool AfterFrame();
    // The clock, coins, distance, frames and pose of the race so far, into `result`.
    void Report(AutoplayResult& result) const;

private:
    Game& game_;
    // Found again only when the one watched is gone (the race's second copy replaced it).
    platform::Handle<GameManager> gm_;
    std::string ending_;
    int backflips_ = 0;
    int frontflips_ = 0;
};

}  // namespace kelkka
