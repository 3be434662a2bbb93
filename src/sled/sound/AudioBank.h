// The sixteen audio sources of an engine voice, named "Audio1" … "Audio16" in scene data.
#pragma once

#include <array>

#include "platform/audio/AudioSource.h"

namespace kelkka {

inline constexpr int kAudioBankSize = 16;
using AudioBank = std::array<platform::AudioSource*, kAudioBankSize>;

void ReflectAudioBank(platform::Reflector& r, AudioBank& bank);
// Each entry becomes the first audio source on its own object, as the scene may point at
// any source of that object.
void ResolveAudioBank(AudioBank& bank);

}  // namespace kelkka
