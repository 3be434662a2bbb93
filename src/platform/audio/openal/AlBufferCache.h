// OpenAL buffers made from audio clips: each clip's samples are uploaded once and shared by
// every source that plays it.
#pragma once

#include <AL/al.h>

#include <map>
#include <memory>

#include "platform/audio/AudioClip.h"

namespace platform {

class AlBufferCache {
public:
    AlBufferCache() = default;
    ~AlBufferCache();
    AlBufferCache(const AlBufferCache&) = delete;
    AlBufferCache& operator=(const AlBufferCache&) = delete;

    // The buffer holding the clip's samples; 0 when OpenAL cannot take its format.
    ALuint Get(const std::shared_ptr<AudioClip>& clip);
    // Frees the buffers of clips that are gone, except those a source still holds.
    void ReleaseUnused();
    size_t size() const { return buffers_.size(); }

private:
    // Keyed by the clip's ownership, so a new clip at a freed clip's address is not mistaken
    // for it.
    std::map<std::weak_ptr<AudioClip>, ALuint, std::owner_less<>> buffers_;
};

}  // namespace platform
