#include "app/RaceWatch.h"

#include "app/Game.h"
#include "platform/physics/Rigidbody2D.h"
#include "race/GameManager.h"
#include "racestate/RaceState.h"
#include "race/RunEnding.h"

namespace kelkka {

RaceWatch::RaceWatch(Game& game) : game_(game), gm_(game.Find<GameManager>()) {}

const GameManager* RaceWatch::manager() const { return gm_; }

bool RaceWatch::AfterFrame() {
    // A scene load (the race's second copy, or a load that waited for the end of a frame)
    // replaces the controller: the handle then reads null and the new one is found.
    if (!gm_) gm_ = game_.Find<GameManager>();
    if (!gm_) return false;
    const RaceFacts& flags = RaceState::Of(game_.engine()).facts();
    // The flip flags stand for exactly one frame per flip.
    backflips_ += flags.takaVolttaa ? 1 : 0;
    frontflips_ += flags.etuVolttaa ? 1 : 0;
    ending_ = RunEnding(*gm_.get());
    return !ending_.empty() && game_.engine().time().timeScale() == 0.0f;
}

void RaceWatch::Report(AutoplayResult& result) const {
    if (result.ending.empty()) result.ending = ending_;
    result.backflips = backflips_;
    result.frontflips = frontflips_;
    const platform::Time& time = game_.engine().time();
    result.frames = time.frameCount();
    result.simSeconds = time.time();
    if (!gm_) return;
    result.time = gm_->TotalEndTime;
    result.coins = gm_->LevelCoins;
    result.distance = gm_->DistanceTemp;
    if (!gm_->player) return;
    if (const auto* body = gm_->player->object().GetComponent<platform::Rigidbody2D>()) {
        const glm::vec2 p = body->position();
        const glm::vec2 v = body->velocity();
        result.pose = {p.x, p.y, body->rotation(), v.x, v.y, body->angularVelocity()};
    }
}

}  // namespace kelkka
