/*
 * Reads WAV files into clips that hold plain integer or float samples. LoadResource finds the file
 * and hands its bytes to ParseWav, which walks the chunks, collects format and samples, and checks
 * the format after the walk. Mono IMA ADPCM is expanded to 16-bit PCM before that check, so later
 * users see it as ordinary PCM. ParseWav reports a bad file with a null pointer, which
 * LoadResource turns into a SceneError; a null from LoadResource itself means that no file was
 * found.
 */
#include "platform/audio/AudioClip.h"

#include <cstring>

#include "platform/audio/ImaAdpcm.h"
#include "platform/core/FileBytes.h"
#include "platform/core/SceneError.h"

namespace platform {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// WAV numbers are little-endian; putting them together from bytes works on a host of either byte
// order and at unaligned addresses.
std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t Le32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
           (std::uint32_t{p[3]} << 24);
}

}  // namespace

int AudioClip::samples() const {
    // One frame is a sample for each channel: 16-bit stereo takes 2 * 16 / 8 = 4 bytes, so 400
    // bytes are 100 frames. An unset format gives 0 and must not reach the division.
    const int frameBytes = channels * bitsPerSample / 8;
    return frameBytes > 0 ? static_cast<int>(data.size() / static_cast<size_t>(frameBytes)) : 0;
}

float AudioClip::length() const {
    return frequency > 0 ? static_cast<float>(samples()) / static_cast<float>(frequency) : 0.0f;
}

std::shared_ptr<AudioClip> ParseWav(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    std::uint16_t format = 0;
    bool haveFormat = false;
    int blockAlign = 0;
    long frames = -1;  // a compressed file's length in samples, from its "fact" chunk
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + at;
        const size_t size = Le32(chunk + 4);
        const size_t body = at + 8;
        // The loop condition guarantees body <= bytes.size(), so the subtraction cannot wrap,
        // whereas a huge size added to body could where size_t has 32 bits.
        if (size > bytes.size() - body) return nullptr;  // a chunk past the end
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16) return nullptr;
            const std::uint8_t* f = bytes.data() + body;
            format = Le16(f);
            // The extensible header names the real format in its sub-format's first bytes.
            if (format == kFormatExtensible && size >= 26) format = Le16(f + 24);
            clip->channels = Le16(f + 2);
            clip->frequency = static_cast<int>(Le32(f + 4));
            blockAlign = Le16(f + 12);
            clip->bitsPerSample = Le16(f + 14);
            haveFormat = true;
        } else if (std::memcmp(chunk, "fact", 4) == 0 && size >= 4) {
            frames = static_cast<long>(Le32(bytes.data() + body));
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The format chunk has to come before the samples; a file in the other order is
            // refused.
            if (!haveFormat) return nullptr;
            clip->data.assign(bytes.begin() + static_cast<std::ptrdiff_t>(body),
                              bytes.begin() + static_cast<std::ptrdiff_t>(body + size));
        }
        // An odd chunk of 5 bytes is followed by one pad byte, so the next header starts 6 bytes
        // after the body. Unknown chunks are stepped over the same way.
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    // Decoding waits until all chunks are read, since "fact" may also come after "data". Without
    // one, frames stays -1 and whole blocks are decoded. ADPCM of another shape keeps its format
    // tag and fails the check below.
    if (haveFormat && format == kWavFormatImaAdpcm && clip->channels == 1 && clip->bitsPerSample == 4) {
        // Decoded once here: the back ends take integer PCM.
        std::optional<std::vector<std::int16_t>> samples = DecodeImaAdpcm(clip->data, blockAlign, frames);
        if (!samples) return nullptr;
        clip->data.resize(samples->size() * 2);
        for (size_t i = 0; i < samples->size(); ++i) {
            // The samples are stored low byte first, as in a PCM file: -2 is 0xFFFE and becomes
            // FE, FF.
            const auto v = static_cast<std::uint16_t>((*samples)[i]);
            clip->data[2 * i] = static_cast<std::uint8_t>(v);
            clip->data[2 * i + 1] = static_cast<std::uint8_t>(v >> 8);
        }
        clip->bitsPerSample = 16;
        format = kFormatPcm;
    }
    const bool pcm =
        format == kFormatPcm && (clip->bitsPerSample == 8 || clip->bitsPerSample == 16);
    const bool floats = format == kFormatFloat && clip->bitsPerSample == 32;
    // Requiring at least one channel and a positive frequency also keeps the divisions in
    // samples() and length() meaningful.
    if (!haveFormat || !(pcm || floats) || clip->channels < 1 || clip->frequency < 1) {
        return nullptr;
    }
    clip->floatSamples = floats;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadResource(const std::filesystem::path& file) {
    // The name as given wins over the one with the extension added: "sounds/coin" is tried first,
    // then "sounds/coin.wav".
    for (const char* extension : {"", ".wav"}) {
        std::filesystem::path candidate = file;
        candidate += extension;
        if (!std::filesystem::is_regular_file(candidate)) continue;
        // If no bytes come back, the empty string fails ParseWav's size check and ends in the same
        // SceneError as a malformed file.
        const std::string bytes = ReadFileBytes(candidate).value_or(std::string());
        std::shared_ptr<AudioClip> clip = ParseWav(
            {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
        if (!clip) {
            throw SceneError(candidate.string() +
                             ": not a WAV file of 8/16-bit PCM or 32-bit float samples");
        }
        return clip;
    }
    return nullptr;
}

}  // namespace platform
