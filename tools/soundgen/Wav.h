// Mono WAV files at the generator's rate, 16-bit PCM or IMA ADPCM, each with a comment (an
// INFO list's ICMT, which players and the game's reader skip) that says it is written by
// kelkka-soundgen.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/soundgen/Synth.h"

namespace soundgen {

enum class WavCoding { Pcm16, ImaAdpcm };

// The ADPCM files' block size: 2041 samples, under a tenth of a second.
inline constexpr int kAdpcmBlockBytes = 1024;

// Samples outside [-1, 1] are clipped.
std::vector<std::uint8_t> EncodeWav(const Samples& samples, WavCoding coding = WavCoding::Pcm16);

}  // namespace soundgen
