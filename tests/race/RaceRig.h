// A race scene without a course or a sled: the shipped race controller and its screen, a
// stand-in for the sled that tests move by hand, and the rider parts and light the
// controller dresses. The trick and start flags are set by the tests, not by a detector.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "app/Game.h"
#include "support/TempDir.h"
#include "platform/core/Engine.h"
#include "race/GameManager.h"
#include "racestate/RaceState.h"

namespace racetest {

class RaceRig {
public:
    // `beforeSetUp` writes the store before the race controller reads it.
    explicit RaceRig(const std::function<void()>& beforeSetUp = {});
    ~RaceRig();

    kelkka::Game& game() { return *game_; }
    platform::Engine& engine() { return game_->engine(); }
    kelkka::GameManager& gm() { return *gm_; }
    kelkka::RaceFacts& facts() { return kelkka::RaceState::Of(engine()).facts(); }
    platform::Object& sled() { return *sled_; }
    platform::Object& ui(const std::string& pathInRoot);
    std::string Label(const std::string& pathInRoot);

    void Step(int frames = 1) { game_->Step(frames); }
    // Steps until the condition holds; false if it did not within maxFrames.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 20000);
    void StartClock();
    void MoveSledTo(float x);

private:
    testsupport::TempDir dataDir_;
    std::unique_ptr<kelkka::Game> game_;
    kelkka::GameManager* gm_ = nullptr;
    platform::Object* sled_ = nullptr;
    platform::Object* root_ = nullptr;
};

}  // namespace racetest
