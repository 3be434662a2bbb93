// The sixteen audio sources of an engine voice, named "Audio1" … "Audio16" in scene data.
#pragma once

#include <array>

#include "platform/audio/AudioSource.h"
#include "platform/core/Handle.h"

namespace kelkka {

inline constexpr int kAudioBankSize = 16;
using AudioBank = std::array<platform::Handle<platform::AudioSource>, kAudioBankSize>;

void ReflectAudioBank(platform::Reflector& r, AudioBank& bank);
// Each entry becomes the first audio source on its own object, as the scene may point at
// any source of that object.
void ResolveAudioBank(AudioBank& bank);
// Voice i, when its source is still there.
void PlayVoice(const AudioBank& bank, int i);
void StopVoice(const AudioBank& bank, int i);
void SetVoiceVolume(const AudioBank& bank, int i, float volume);

}  // namespace kelkka
