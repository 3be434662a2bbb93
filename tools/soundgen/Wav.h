// 16-bit PCM mono WAV files at the generator's rate, each with a comment (an INFO list's
// ICMT, which players and the game's reader skip) that says it is written by kelkka-soundgen.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/soundgen/Synth.h"

namespace soundgen {

// Samples outside [-1, 1] are clipped.
std::vector<std::uint8_t> EncodeWav(const Samples& samples);

}  // namespace soundgen
