#include "tools/soundgen/Wav.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace soundgen {

namespace {

void Put(std::vector<std::uint8_t>& out, std::string_view tag) {
    out.insert(out.end(), tag.begin(), tag.end());
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(const Samples& samples) {
    // Even length with its terminating zero, so the chunk needs no padding byte.
    static constexpr std::string_view kNote = "Written by kelkka-soundgen.";
    static_assert((kNote.size() + 1) % 2 == 0);
    const auto noteBytes = static_cast<std::uint32_t>(kNote.size() + 1);
    const std::uint32_t listBytes = 4 + 8 + noteBytes;  // "INFO", then the ICMT chunk
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(12 + 24 + 8 + listBytes + 8 + dataBytes);
    Put(out, "RIFF");
    Put32(out, 4 + 24 + 8 + listBytes + 8 + dataBytes);
    Put(out, "WAVE");
    Put(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // integer PCM
    Put16(out, 1);  // mono
    Put32(out, kRate);
    Put32(out, kRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    Put(out, "LIST");
    Put32(out, listBytes);
    Put(out, "INFO");
    Put(out, "ICMT");
    Put32(out, noteBytes);
    Put(out, kNote);
    out.push_back(0);
    Put(out, "data");
    Put32(out, dataBytes);
    for (float v : samples) {
        const long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(q)));
    }
    return out;
}

}  // namespace soundgen
