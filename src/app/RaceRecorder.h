// Records every race the player rides: from the load of a race scene (the menus' start, a
// retry) to the frame its ending froze the scene, through the game's input tape. A finished
// run faster than the course's kept best replaces it (BestRuns). The second copy of the
// race scene that every entry loads belongs to the same run.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/EngineSystem.h"
#include "race/ghost/PoseRecorder.h"
#include "replay/Replay.h"

namespace kelkka {

class Game;
class RaceWatch;

class RaceRecorder : public platform::EngineSystem {
public:
    explicit RaceRecorder(Game& game);
    ~RaceRecorder() override;

    // The last race that reached its ending, if any.
    const std::optional<replay::Replay>& lastRun() const { return lastRun_; }

    void SceneLoading(platform::Engine& engine, const std::string& name) override;
    // After the frame's updates: has the race ended?
    void Render(platform::Engine& engine) override;

private:
    void Finish(platform::Engine& engine);

    Game& game_;
    bool recording_ = false;
    replay::ReplayHeader header_;
    std::unique_ptr<RaceWatch> watch_;
    PoseRecorder poses_;
    std::optional<replay::Replay> lastRun_;
};

}  // namespace kelkka
