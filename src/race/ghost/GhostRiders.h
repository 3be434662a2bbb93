// The ghosts of a race: the player's best run on the course, and the crew's best when its
// board has a replay, each drawn from its pose track at the race clock, beside the race and
// touching nothing of it. An engine system: it builds the figures once a race is under way
// in the scene copy that is played, and places them after every frame's updates.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "race/ghost/CrewGhostSource.h"
#include "race/ghost/GhostFigure.h"
#include "replay/Replay.h"

namespace kelkka {

class GameManager;

class GhostRiders : public platform::EngineSystem {
public:
    // The player's kept best run of a course, if any.
    using OwnRuns = std::function<std::optional<replay::Replay>(int course)>;

    enum class Who { Own, Crew };
    static constexpr glm::vec4 kOwnTint{0.7f, 0.85f, 1.0f, 0.45f};
    static constexpr glm::vec4 kCrewTint{1.0f, 0.7f, 0.3f, 0.5f};

    explicit GhostRiders(OwnRuns own);
    ~GhostRiders() override;
    // Where crew ghosts come from; none until set.
    void SetCrewSource(std::unique_ptr<CrewGhostSource> crew) { crew_ = std::move(crew); }

    struct Ghost {
        Who who = Who::Own;
        std::string rider;
        replay::Replay run;
        std::unique_ptr<GhostFigure> figure;
    };
    // The ghosts of the race in play.
    const std::vector<Ghost>& ghosts() const { return ghosts_; }

    void SceneLoading(platform::Engine& engine, const std::string& name) override;
    void Render(platform::Engine& engine) override;

private:
    void Begin(platform::Engine& engine);
    void Add(platform::Engine& engine, Who who, replay::Replay run, const std::string& rider);
    void Crew(platform::Engine& engine, int course, CrewGhostAnswer answer);
    const GhostShape* ShapeFor(platform::Engine& engine, int sled);

    OwnRuns own_;
    std::unique_ptr<CrewGhostSource> crew_;
    bool begun_ = false;  // in this scene
    int course_ = -1;
    std::vector<Ghost> ghosts_;
    std::map<std::string, GhostShape> shapes_;  // by sled template
    // The crew's runs by course, kept for the next ride of it (the source is the system's
    // own and dies with it, so no answer comes after it); a fetch under way, per course.
    std::map<int, CrewGhostAnswer> crewAnswers_;
    std::map<int, bool> crewAsked_;
    std::vector<replay::BodyPose> pose_;
};

}  // namespace kelkka
