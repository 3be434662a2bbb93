// The pose track as a section of the replay file, a few bytes a sample: every body but the
// sled's own relative to the sled, each value rounded, predicted from the two samples
// before it (steady motion costs one bit) and the misses written in Exp-Golomb codes.
#pragma once

#include <cstddef>

#include "replay/ByteCodec.h"
#include "replay/PoseTrack.h"

namespace replay {

// A sled has a few wheels, a ski and the rider's parts; twenty minutes of race clock is more
// than a tank lasts. Together they bound what a hostile file can make the reader hold.
inline constexpr std::size_t kMaxPoseBodies = 24;
inline constexpr std::size_t kMaxPoseSamples = 20 * 60 * 30;
inline constexpr std::size_t kMaxBodyPathBytes = 64;

void WritePoseTrack(ByteWriter& w, const PoseTrack& track);
// Throws ReplayError.
PoseTrack ReadPoseTrack(ByteReader& r);

}  // namespace replay
