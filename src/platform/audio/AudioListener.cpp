/*
 * Holds the master volume; Awake sends the value set through Reflect through SetVolume, so it is
 * clamped too.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>

#include "platform/core/Reflect.h"

namespace platform {

void AudioListener::Reflect(Reflector& r) { r.Field("volume", volume_); }

void AudioListener::Awake() { SetVolume(volume_); }

void AudioListener::SetVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }

}  // namespace platform
