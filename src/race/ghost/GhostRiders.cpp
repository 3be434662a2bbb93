/*
 * Runs the ghosts of a race from the engine's Render call. Each frame polls the crew source, sets
 * the ghosts up once per scene when the player's race has started, and then poses every figure at
 * the ghost clock. The player's own run is added first and the crew's after it, either from the
 * answers kept by course or when a fetch comes back. Both go through Add, which sets aside a run
 * that does not fit the course or the sled.
 */
#include "race/ghost/GhostRiders.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "race/GameManager.h"
#include "race/StartPoint.h"
#include "race/ghost/GhostClock.h"
#include "menus/GhostSetting.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"

namespace kelkka {

namespace {

// Compares header and outcome and leaves the poses out.
bool SameRun(const replay::Replay& a, const replay::Replay& b) {
    return a.header == b.header && a.outcome == b.outcome;
}

}  // namespace

GhostRiders::GhostRiders(OwnRuns own) : own_(std::move(own)) {}

GhostRiders::~GhostRiders() = default;

void GhostRiders::SceneLoading(platform::Engine& /*engine*/, const std::string& /*name*/) {
    // The figures are the scene's objects and go with it.
    ghosts_.clear();
    // Crew answers, fetch flags and sled shapes stay for later scenes. With begun_ false, an
    // answer that comes in now is kept but not shown.
    begun_ = false;
    course_ = -1;
}

void GhostRiders::Render(platform::Engine& engine) {
    // Polled before the search for a race, so that a fetch can also finish in a scene without one.
    if (crew_) crew_->Poll(engine);
    const GameManager* gm = engine.FindObjectOfType<GameManager>();
    if (!gm) return;
    // The race is set up in the copy of the scene that is played: the first copy never gets
    // this far.
    if (!begun_ && gm->Started && gm->player) Begin(engine);
    if (ghosts_.empty()) return;
    // Before the start the ghosts wait where their clock started.
    const float t = GhostClock(*gm).value_or(0.0f);
    for (Ghost& g : ghosts_) {
        const bool riding = replay::PoseAt(g.run.poses, t, pose_);
        // Placed before it is shown, so that a figure does not appear for a frame at an old place.
        // When the track gives no pose for this time, the figure is hidden.
        if (riding) g.figure->Place(pose_);
        if (g.figure->shown() != riding) g.figure->Show(riding);
    }
}

void GhostRiders::Begin(platform::Engine& engine) {
    // Set even when ghosts are off, so the setting is read once per scene and not every frame.
    begun_ = true;
    if (!GhostsOn()) return;
    course_ = savedstate::SPrefs::GetInt(savedstate::keys::SelectedLevel);
    if (own_) {
        if (std::optional<replay::Replay> run = own_(course_)) Add(engine, Who::Own, std::move(*run), "");
    }
    if (const auto kept = crewAnswers_.find(course_); kept != crewAnswers_.end()) {
        Crew(engine, course_, kept->second);
    } else if (crew_ && !crewAsked_[course_]) {
        // Stops a second fetch for the course when the race is restarted while the first is under
        // way. An answer with no run clears the flag and keeps nothing, so the next ride asks
        // again.
        crewAsked_[course_] = true;
        const int course = course_;
        crew_->Fetch(engine, course, [this, course, &engine](std::optional<CrewGhostAnswer> answer) {
            crewAsked_[course] = false;
            if (answer) Crew(engine, course, std::move(*answer));
        });
    }
}

void GhostRiders::Crew(platform::Engine& engine, int course, CrewGhostAnswer answer) {
    crewAnswers_[course] = answer;
    // Kept for the next ride of that course; shown now only in a race of it under way.
    if (course != course_ || !begun_) return;
    // Works because Begin adds the player's own run before the crew's.
    for (const Ghost& g : ghosts_) {
        if (g.who == Who::Own && SameRun(g.run, answer.run)) return;  // the crew's best is the player's own
    }
    const std::string rider = answer.rider.empty() ? answer.run.header.rider : answer.rider;
    Add(engine, Who::Crew, std::move(answer.run), rider);
}

void GhostRiders::Add(platform::Engine& engine, Who who, replay::Replay run, const std::string& rider) {
    const char* whose = who == Who::Own ? "own" : "crew";
    if (run.header.level != course_) {
        platform::LogWarning(std::string(whose) + " ghost set aside: a run of course " +
                             std::to_string(run.header.level));
        return;
    }
    if (run.poses.empty()) {
        platform::LogWarning(std::string(whose) + " ghost set aside: its replay has no pose track");
        return;
    }
    const GhostShape* shape = ShapeFor(engine, run.header.sled);
    if (!shape) {
        platform::LogWarning(std::string(whose) + " ghost set aside: no sled " + std::to_string(run.header.sled));
        return;
    }
    // Neither list is empty at the front for the shape, as ShapeFor gives null for one without
    // bodies. Just the root is compared; other bodies that do not match are left out by the
    // figure.
    if (run.poses.bodies.front() != shape->bodies.front()) {
        platform::LogWarning(std::string(whose) + " ghost set aside: its sled's bodies are not this build's");
        return;
    }
    Ghost g;
    g.who = who;
    g.rider = rider;
    g.figure = std::make_unique<GhostFigure>(engine, *shape, run.poses.bodies, run.header.outfit,
                                             who == Who::Own ? kOwnTint : kCrewTint,
                                             who == Who::Crew ? rider : std::string());
    // Moved last, since the figure is built from the run's bodies and outfit.
    g.run = std::move(run);
    ghosts_.push_back(std::move(g));
}

// The sled number is an index into the start point's cars; one out of range or with an empty slot
// gives null. Shapes are cached by template name, and a map's entries stay put as others are
// added, so the pointer outlives later calls.
const GhostShape* GhostRiders::ShapeFor(platform::Engine& engine, int sled) {
    const StartPoint* start = engine.FindObjectOfType<StartPoint>();
    if (!start || sled < 0 || sled >= static_cast<int>(start->cars.size()) || !start->cars[sled]) {
        return nullptr;
    }
    const std::string& name = start->cars[sled]->name;
    auto at = shapes_.find(name);
    if (at == shapes_.end()) at = shapes_.emplace(name, ShapeOfSled(engine, name)).first;
    return at->second.bodies.empty() ? nullptr : &at->second;
}

}  // namespace kelkka
