// 16-bit PCM mono WAV files at the generator's rate.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/soundgen/Synth.h"

namespace soundgen {

// Samples outside [-1, 1] are clipped.
std::vector<std::uint8_t> EncodeWav(const Samples& samples);

}  // namespace soundgen
