/*
 * Generates OpenAL sources on demand and recycles them: Acquire hands out a released source before
 * it makes a new one, while made_ remembers them all for the destructor. A released source also
 * loses its buffer, because OpenAL refuses to delete a buffer that is still attached.
 */
#include "platform/audio/openal/AlSourcePool.h"

namespace platform {

AlSourcePool::~AlSourcePool() {
    for (ALuint source : made_) {
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
    }
    if (!made_.empty()) alDeleteSources(static_cast<ALsizei>(made_.size()), made_.data());
}

ALuint AlSourcePool::Acquire() {
    if (!free_.empty()) {
        const ALuint source = free_.back();
        free_.pop_back();
        return source;
    }
    if (made_.size() >= cap_) return 0;
    // Clears any older error, so the check below reports on alGenSources alone.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;
    // The game is flat: every sound plays at the listener, untouched by distance.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    made_.push_back(source);
    return source;
}

void AlSourcePool::Release(ALuint source) {
    if (source == 0) return;
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    free_.push_back(source);
}

}  // namespace platform
