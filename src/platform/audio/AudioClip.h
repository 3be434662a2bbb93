// A sound loaded from a WAV file in data/ ("sounds/coin", the extension optional): its
// format and length, and its samples as stored, for a back end to upload.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

namespace platform {

class AudioClip {
public:
    int channels = 0;
    int frequency = 0;      // sample frames per second
    int bitsPerSample = 0;  // 8 or 16 integer PCM, or 32 float
    bool floatSamples = false;
    std::vector<std::uint8_t> data;  // interleaved little-endian samples

    int samples() const;   // sample frames
    float length() const;  // seconds

    // nullptr when no file exists; throws SceneError when the file is not a WAV we read.
    static std::shared_ptr<AudioClip> LoadResource(const std::filesystem::path& file);
};

// Reads a RIFF/WAVE file held in memory; nullptr when it is malformed or in a format other
// than 8/16-bit PCM, 32-bit float or mono IMA ADPCM (decoded to 16-bit PCM).
std::shared_ptr<AudioClip> ParseWav(std::span<const std::uint8_t> bytes);

}  // namespace platform
