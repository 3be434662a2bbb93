// A replay file's bytes edited after its checksum was taken, sealed again with a fresh one,
// so that a test's edit reaches the reader behind the checksum.
#pragma once

#include <cstdint>
#include <vector>

namespace testsupport {

inline std::vector<std::uint8_t> Resealed(std::vector<std::uint8_t> b) {
    std::uint32_t h = 2166136261u;  // FNV-1a of all but the last four bytes
    for (std::size_t i = 0; i + 4 < b.size(); ++i) h = (h ^ b[i]) * 16777619u;
    for (int i = 0; i < 4; ++i) b[b.size() - 4 + i] = static_cast<std::uint8_t>(h >> (8 * i));
    return b;
}

}  // namespace testsupport
