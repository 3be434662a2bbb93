#include "race/ghost/PoseRecorder.h"

#include "platform/core/Object.h"
#include "platform/physics/Rigidbody2D.h"
#include "race/GameManager.h"
#include "race/ghost/GhostClock.h"
#include "race/ghost/SledBodies.h"
#include "replay/PoseTrackCodec.h"

namespace kelkka {

void PoseRecorder::AfterFrame(const GameManager& gm) {
    const std::optional<float> t = GhostClock(gm);
    if (!t) return;
    // A frame's time may fall a little short of the interval; a quarter of it is slack.
    if (track_.empty() || *t >= track_.times.back() + 0.75f * replay::kPoseSampleSeconds) Sample(gm, *t);
}

replay::PoseTrack PoseRecorder::Finish(const GameManager& gm) {
    const std::optional<float> t = GhostClock(gm);
    if (t && (track_.empty() || *t > track_.times.back())) Sample(gm, *t);
    replay::PoseTrack out = std::move(track_);
    track_ = {};
    stopped_ = false;
    return out;
}

void PoseRecorder::Sample(const GameManager& gm, float t) {
    if (stopped_ || !gm.player) return;
    const std::vector<SledBody> bodies = SledBodies(gm.player->object());
    if (track_.bodies.empty()) {
        if (bodies.empty() || bodies.size() > replay::kMaxPoseBodies) {
            stopped_ = true;
            return;
        }
        for (const SledBody& b : bodies) {
            if (b.path.size() > replay::kMaxBodyPathBytes) {
                stopped_ = true;
                track_.bodies.clear();
                return;
            }
            track_.bodies.push_back(b.path);
        }
    }
    // A sled that lost a body, or a run longer than a track holds, ends the track here.
    if (bodies.size() != track_.bodies.size() || track_.times.size() >= replay::kMaxPoseSamples) {
        stopped_ = true;
        return;
    }
    sample_.clear();
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        if (bodies[i].path != track_.bodies[i]) {
            stopped_ = true;
            return;
        }
        const glm::vec2 p = bodies[i].body->position();
        sample_.push_back({p.x, p.y, bodies[i].body->rotation()});
    }
    track_.Append(t, sample_);
}

}  // namespace kelkka
