// Watches a race, frame by frame, for what its summary reports: the ending, the flips, and
// at the end the clock, the coins, the distance and the sled's pose. The autoplay and a
// replay's re-run report through the same watch, so their summaries compare.
#pragma once

#include "app/AutoplayRun.h"

namespace kelkka {

class GameManager;

class RaceWatch {
public:
    explicit RaceWatch(Game& game);

    bool racing() const { return gm_ != nullptr; }
    // After each frame. True once an ending froze the scene behind its menu.
    bool AfterFrame();
    // The clock, coins, distance, frames and pose of the race so far, into `result`.
    void Report(AutoplayResult& result) const;

private:
    Game& game_;
    // The race controller of the scene loaded when it was found: a race whose first copy
    // loads its second (or a retry) has a new one.
    GameManager* gm_ = nullptr;
    std::uint64_t sceneLoads_ = 0;
    std::string ending_;
    int backflips_ = 0;
    int frontflips_ = 0;
};

}  // namespace kelkka
