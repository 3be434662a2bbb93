/*
 * Builds a whole mono WAV file in memory: samples become 16-bit integers, then the bytes of the
 * data chunk, and only then are the headers written. That order matters because the RIFF size
 * comes near the start and depends on the length of the encoded data. The small Put helpers append
 * to the end of the buffer, so the order of calls is the file's layout.
 */
#include "tools/soundgen/Wav.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/audio/ImaAdpcm.h"

namespace soundgen {

namespace {

// Appends the characters alone, with no terminating zero, as four-letter chunk tags need.
void Put(std::vector<std::uint8_t>& out, std::string_view tag) {
    out.insert(out.end(), tag.begin(), tag.end());
}

// Shifting the value gives little-endian order on any host: 22050 (0x5622) becomes 22 56 00 00.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(const Samples& samples, WavCoding coding) {
    std::vector<std::int16_t> pcm;
    pcm.reserve(samples.size());
    for (float v : samples) {
        // Clamping first keeps the cast in range; full scale maps to -32767 and 32767, so -32768
        // never occurs.
        pcm.push_back(static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)));
    }
    const bool adpcm = coding == WavCoding::ImaAdpcm;
    std::vector<std::uint8_t> data;
    if (adpcm) {
        data = platform::EncodeImaAdpcm(pcm, kAdpcmBlockBytes);
    } else {
        for (std::int16_t v : pcm) Put16(data, static_cast<std::uint16_t>(v));
    }
    // Even length with its terminating zero, so the chunk needs no padding byte.
    static constexpr std::string_view kNote = "Written by kelkka-soundgen.";
    static_assert((kNote.size() + 1) % 2 == 0);
    const auto noteBytes = static_cast<std::uint32_t>(kNote.size() + 1);
    const std::uint32_t listBytes = 4 + 8 + noteBytes;  // "INFO", then the ICMT chunk
    // ADPCM's format carries two more fields, and a "fact" chunk the length in samples.
    const std::uint32_t formatBytes = adpcm ? 20 : 16;
    const std::uint32_t factBytes = adpcm ? 12 : 0;
    const auto dataBytes = static_cast<std::uint32_t>(data.size());
    // RIFF chunks start on even offsets. The pad byte counts in the RIFF size but not in the data
    // chunk's own size.
    const std::uint32_t padding = dataBytes & 1;
    std::vector<std::uint8_t> out;
    Put(out, "RIFF");
    // Counts everything after this field, so any chunk added below must be added here too. For PCM
    // it is 84 plus the data.
    Put32(out, 4 + (8 + formatBytes) + factBytes + (8 + listBytes) + 8 + dataBytes + padding);
    Put(out, "WAVE");
    Put(out, "fmt ");
    Put32(out, formatBytes);
    if (adpcm) {
        const int perBlock = platform::ImaSamplesPerBlock(kAdpcmBlockBytes);
        Put16(out, platform::kWavFormatImaAdpcm);
        Put16(out, 1);  // mono
        Put32(out, kRate);
        // Average bytes per second, rounded down: 22050 * 1024 / 2041 gives 11062.
        Put32(out, static_cast<std::uint32_t>(kRate * kAdpcmBlockBytes / perBlock));
        Put16(out, kAdpcmBlockBytes);
        Put16(out, 4);
        Put16(out, 2);  // the extra fields' size
        Put16(out, static_cast<std::uint16_t>(perBlock));
        Put(out, "fact");
        Put32(out, 4);
        Put32(out, static_cast<std::uint32_t>(pcm.size()));
    } else {
        Put16(out, 1);  // integer PCM
        Put16(out, 1);  // mono
        Put32(out, kRate);
        Put32(out, kRate * 2);
        Put16(out, 2);
        Put16(out, 16);
    }
    Put(out, "LIST");
    Put32(out, listBytes);
    Put(out, "INFO");
    Put(out, "ICMT");
    Put32(out, noteBytes);
    Put(out, kNote);
    out.push_back(0);
    Put(out, "data");
    Put32(out, dataBytes);
    out.insert(out.end(), data.begin(), data.end());
    if (padding) out.push_back(0);
    return out;
}

}  // namespace soundgen
