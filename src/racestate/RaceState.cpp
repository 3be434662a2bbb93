/*
 * Keeps one set of race facts for each engine, as a system made on first request. Meters that have
 * been added write into the facts after the fixed steps, and a scene change clears both. The
 * pointer to the current state spares the system lookup and is set again as each frame begins.
 */
#include "racestate/RaceState.h"

#include <algorithm>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace kelkka {

namespace {
RaceState* current = nullptr;
}  // namespace

RaceState::RaceState(platform::Engine& engine) : engine_(engine) { current = this; }

RaceState::~RaceState() {
    // A newer state may have taken over the pointer, and must keep it.
    if (current == this) current = nullptr;
}

RaceState& RaceState::Of(platform::Engine& engine) {
    // Read in every physics step: the engine running now is nearly always the one asked for.
    if (current && &current->engine_ == &engine) return *current;
    if (RaceState* state = engine.GetSystem<RaceState>()) return *state;
    return engine.AddSystem(std::make_unique<RaceState>(engine));
}

RaceFacts& RaceState::Of(const platform::Component& component) {
    return Of(component.engine()).facts();
}

RaceFacts& RaceState::Current() {
    if (current) return current->facts_;
    static RaceFacts blank;
    // Blanked on every call, so nothing written without a state lasts until the next.
    blank = RaceFacts{};
    return blank;
}

void RaceState::BeginFrame(platform::Engine& /*engine*/) { current = this; }

void RaceState::AddMeter(RaceMeter& meter) { meters_.push_back(&meter); }

void RaceState::RemoveMeter(RaceMeter& meter) { std::erase(meters_, &meter); }

void RaceState::AfterFixedSteps(platform::Engine& /*engine*/) {
    for (RaceMeter* meter : meters_) meter->MeasureRace(facts_);
}

void RaceState::SceneChanging(platform::Engine& /*engine*/) {
    facts_ = RaceFacts{};
    // A meter has to be added again after this to be called in the next scene.
    meters_.clear();
}

}  // namespace kelkka
