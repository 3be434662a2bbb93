/*
 * Uploads each clip to an OpenAL buffer on first use and hands the same buffer out afterwards. The
 * map refers to clips without keeping them alive, so ReleaseUnused can tell which clips are gone
 * and delete their buffers. Buffer 0 stands for a clip that cannot be played. The OpenAL context
 * must be current for uploads and deletions, the destructor's included.
 */
#include "platform/audio/openal/AlBufferCache.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace platform {

namespace {

// 32-bit float samples are not core OpenAL; 16-bit integers are.
std::vector<std::int16_t> FloatsToPcm16(const std::vector<std::uint8_t>& data) {
    std::vector<std::int16_t> out(data.size() / sizeof(float));
    for (size_t i = 0; i < out.size(); ++i) {
        float v = 0.0f;
        // The bytes carry no promise of float alignment, so they are copied rather than read
        // through a cast pointer.
        std::memcpy(&v, data.data() + i * sizeof(float), sizeof(float));
        // Clamping first keeps the product in 16 bits: 1.5 becomes 32767, -1 becomes -32767.
        out[i] = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    }
    return out;
}

// Only mono and stereo have core formats; other channel counts give AL_NONE, which Get refuses.
ALenum Format(int channels, int bits) {
    if (channels == 1) return bits == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
    if (channels == 2) return bits == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
    return AL_NONE;
}

}  // namespace

AlBufferCache::~AlBufferCache() {
    for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer);
}

ALuint AlBufferCache::Get(const std::shared_ptr<AudioClip>& clip) {
    if (!clip) return 0;
    if (auto it = buffers_.find(clip); it != buffers_.end()) return it->second;

    const int bits = clip->floatSamples ? 16 : clip->bitsPerSample;
    const ALenum format = Format(clip->channels, bits);
    if (format == AL_NONE || clip->data.empty()) {
        LogWarning("Audio: cannot play a clip of " + std::to_string(clip->channels) +
                   " channels and " + std::to_string(clip->samples()) + " samples");
        // Remembering the 0 means the warning is logged once for the clip, not at each request.
        buffers_.emplace(clip, 0);
        return 0;
    }
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (clip->floatSamples) {
        const std::vector<std::int16_t> pcm = FloatsToPcm16(clip->data);
        alBufferData(buffer, format, pcm.data(), static_cast<ALsizei>(pcm.size() * 2),
                     clip->frequency);
    } else {
        alBufferData(buffer, format, clip->data.data(), static_cast<ALsizei>(clip->data.size()),
                     clip->frequency);
    }
    buffers_.emplace(clip, buffer);
    return buffer;
}

void AlBufferCache::ReleaseUnused() {
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (!it->first.expired()) {
            ++it;
            continue;
        }
        // OpenAL holds an error until it is read, so an older one is cleared here; it would
        // otherwise look like a failed delete. An entry of 0 makes no delete call and is simply
        // erased.
        alGetError();
        if (it->second != 0) alDeleteBuffers(1, &it->second);
        // A buffer still queued on a fading source refuses to go; try again next time.
        if (alGetError() == AL_NO_ERROR) {
            // Erasing invalidates the iterator, so the loop goes on from the one returned.
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform
