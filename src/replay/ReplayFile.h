// The replay file: a small binary format read with every length and count checked, so a
// damaged, hostile or oversized file is refused with a message and never read past its end.
//
//   "KRPL", format version (u16), then varints, little-endian floats and doubles, strings as
//   a length and bytes; the header, the frame runs, the step runs, the outcome, then
//   sections (a tag, a length and its bytes; a tag this build does not know is passed
//   over); last, an FNV-1a checksum (u32) of everything before it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "replay/Replay.h"
#include "replay/ReplayError.h"

namespace replay {

// A 90 s race takes a few kilobytes; anything far beyond a long race is refused unread.
inline constexpr std::size_t kMaxReplayBytes = 256 * 1024;
// An hour of frames, and the most physics steps one frame can hold (a frame is capped at
// 1/3 s and a step is 1/240 s).
inline constexpr std::uint64_t kMaxFrames = 60ull * 3600ull;
inline constexpr unsigned kMaxStepsPerFrame = 80;
inline constexpr std::size_t kMaxNameBytes = 64;


std::vector<std::uint8_t> EncodeReplay(const Replay& replay);
// Throws ReplayError saying what is wrong.
Replay DecodeReplay(std::span<const std::uint8_t> bytes);

Replay ReadReplayFile(const std::filesystem::path& file);
// Written beside the target and renamed over it, so a kill leaves the old file or the new
// one, never half of either.
void WriteReplayFile(const std::filesystem::path& file, const Replay& replay);
// The same for any bytes (a replay waiting to be uploaded with its post).
void WriteFileWhole(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);

}  // namespace replay
