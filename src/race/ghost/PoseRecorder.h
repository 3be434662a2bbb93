// Samples the player's sled into a pose track as a race goes on: every kPoseSampleSeconds of
// the race clock from its start, and once more at the end. It only reads, so a recorded run
// rides the same as one that is not.
#pragma once

#include <vector>

#include "replay/PoseTrack.h"

namespace kelkka {

class GameManager;

class PoseRecorder {
public:
    // After each frame of the race.
    void AfterFrame(const GameManager& gm);
    // The last frame's pose too, if the clock moved since the last sample; hands the track over.
    replay::PoseTrack Finish(const GameManager& gm);

private:
    void Sample(const GameManager& gm, float t);

    replay::PoseTrack track_;
    std::vector<replay::BodyPose> sample_;
    bool stopped_ = false;
};

}  // namespace kelkka
