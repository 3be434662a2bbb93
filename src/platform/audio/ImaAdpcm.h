// IMA ADPCM, mono, as WAV files hold it (format tag 0x11): blocks of `blockAlign` bytes, each
// a 4-byte header (the block's first sample and the step index) then two 4-bit codes a byte,
// low nibble first. Four bits a sample, so long music takes a quarter of its 16-bit size.
// The one codec both the sound generator (which writes it) and the game (which reads it) use.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform {

inline constexpr std::uint16_t kWavFormatImaAdpcm = 0x11;

// Samples a block of `blockAlign` bytes holds: its header's and two for each byte after.
constexpr int ImaSamplesPerBlock(int blockAlign) { return (blockAlign - 4) * 2 + 1; }

// The encoded blocks of `samples`; the last block is only as long as it needs to be.
std::vector<std::uint8_t> EncodeImaAdpcm(std::span<const std::int16_t> samples, int blockAlign);

// The first `frames` samples of `blocks` (all of them when frames is negative); nullopt when
// a block's header is malformed or the blocks hold fewer samples than asked.
std::optional<std::vector<std::int16_t>> DecodeImaAdpcm(std::span<const std::uint8_t> blocks,
                                                        int blockAlign, long frames);

}  // namespace platform
