/*
 * Keeps a run's poses in one flat array and finds the poses at a given time by blending the two
 * samples around it.
 */
#include "replay/PoseTrack.h"

#include <algorithm>

namespace replay {

// The sample must hold one pose per body, in the order of `bodies`, and a later time than the
// last: Sample finds rows by that width and PoseAt searches the times.
void PoseTrack::Append(float time, std::span<const BodyPose> sample) {
    times.push_back(time);
    poses.insert(poses.end(), sample.begin(), sample.end());
}

bool PoseAt(const PoseTrack& track, float t, std::vector<BodyPose>& out) {
    const std::size_t n = track.bodies.size();
    if (track.empty() || n == 0 || t > track.times.back()) return false;
    out.resize(n);
    // The first sample strictly later than t; at exactly the last time there is none, and the last
    // sample is copied.
    const auto after = std::upper_bound(track.times.begin(), track.times.end(), t);
    if (after == track.times.begin() || after == track.times.end()) {
        const std::span<const BodyPose> s = track.Sample(after == track.times.begin() ? 0 : track.times.size() - 1);
        std::copy(s.begin(), s.end(), out.begin());
        return true;
    }
    const std::size_t i = static_cast<std::size_t>(after - track.times.begin());
    const float t0 = track.times[i - 1], t1 = track.times[i];
    // Samples at 1.0 and 1.5 with t = 1.25 give k = 0.5.
    const float k = t1 > t0 ? (t - t0) / (t1 - t0) : 1.0f;
    const std::span<const BodyPose> a = track.Sample(i - 1), b = track.Sample(i);
    for (std::size_t j = 0; j < n; ++j) {
        out[j] = {a[j].x + (b[j].x - a[j].x) * k, a[j].y + (b[j].y - a[j].y) * k,
                  a[j].angle + (b[j].angle - a[j].angle) * k};
    }
    return true;
}

}  // namespace replay
