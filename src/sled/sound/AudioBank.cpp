/*
 * Ties sixteen scene names to sixteen handles and lets callers drive a voice by index. The play,
 * stop and volume calls skip an entry whose source is null, so a partly filled bank still works.
 */
#include "sled/sound/AudioBank.h"

#include <string_view>

#include "platform/core/Reflect.h"

namespace kelkka {

namespace {
// The position is the bank index, one less than the number in the name: index 12 is "Audio13".
constexpr std::array<std::string_view, kAudioBankSize> kNames = {
    "Audio1", "Audio2",  "Audio3",  "Audio4",  "Audio5",  "Audio6",  "Audio7",  "Audio8",
    "Audio9", "Audio10", "Audio11", "Audio12", "Audio13", "Audio14", "Audio15", "Audio16"};
}  // namespace

void ReflectAudioBank(platform::Reflector& r, AudioBank& bank) {
    for (size_t i = 0; i < bank.size(); ++i) r.Field(kNames[i], bank[i]);
}

void ResolveAudioBank(AudioBank& bank) {
    for (platform::Handle<platform::AudioSource>& source : bank) {
        // An empty entry stays empty.
        if (platform::AudioSource* s = source) source = s->object().GetComponent<platform::AudioSource>();
    }
}

void PlayVoice(const AudioBank& bank, int i) {
    if (platform::AudioSource* s = bank[i]) s->Play();
}

void StopVoice(const AudioBank& bank, int i) {
    if (platform::AudioSource* s = bank[i]) s->Stop();
}

void SetVoiceVolume(const AudioBank& bank, int i, float volume) {
    if (platform::AudioSource* s = bank[i]) s->SetVolume(volume);
}

}  // namespace kelkka
