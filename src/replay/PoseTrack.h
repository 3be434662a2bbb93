// Where the sled's bodies (the sled, its wheels and ski, the rider's parts) were as a run
// went on, sampled on the race clock: what a ghost of the run is drawn from. A ghost only
// shows, so the track is drawn the same by any build, whatever its physics.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace replay {

// A body's origin in the world and its rotation in degrees, counting on over whole turns.
struct BodyPose {
    float x = 0.0f;
    float y = 0.0f;
    float angle = 0.0f;
    bool operator==(const BodyPose&) const = default;
};

// Race seconds between samples: the ghost is drawn between them at every frame.
inline constexpr float kPoseSampleSeconds = 1.0f / 30.0f;

struct PoseTrack {
    // Each body's path below the sled's root object; the first is the root itself ("").
    std::vector<std::string> bodies;
    // Race seconds of each sample, rising.
    std::vector<float> times;
    // The bodies' poses sample by sample: times.size() rows of bodies.size().
    std::vector<BodyPose> poses;

    bool empty() const { return times.empty(); }
    std::span<const BodyPose> Sample(std::size_t i) const {
        return {poses.data() + i * bodies.size(), bodies.size()};
    }
    void Append(float time, std::span<const BodyPose> sample);
    bool operator==(const PoseTrack&) const = default;
};

// The bodies' poses at race time `t` into `out`: the first sample's before the track starts,
// in between them interpolated. False past the last sample (the run is over), or when the
// track is empty.
bool PoseAt(const PoseTrack& track, float t, std::vector<BodyPose>& out);

}  // namespace replay
