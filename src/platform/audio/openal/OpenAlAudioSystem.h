// The audio system on OpenAL Soft. Each frame it makes the device play what every audio
// source model holds: a voice for the main clip and one per one-shot, taken from a pool
// while they sound, with the source's volume, pitch and loop flag and the listener's
// volume. The models keep their own clock, so game rules read the same state with or
// without a device.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/openal/AlBufferCache.h"
#include "platform/audio/openal/AlSourcePool.h"

namespace platform {

class AudioClip;

class OpenAlAudioSystem : public AudioSystem {
public:
    // Device voices at once; the sled's engine alone keeps sixteen.
    static constexpr size_t kMaxVoices = 128;

    // The default device; nullptr, with a log line, when none opens.
    static std::unique_ptr<OpenAlAudioSystem> Open();
    // The device when one opens, else the silent null back end.
    static std::unique_ptr<AudioSystem> OpenOrNull();

    OpenAlAudioSystem(const OpenAlAudioSystem&) = delete;
    OpenAlAudioSystem& operator=(const OpenAlAudioSystem&) = delete;

    void Render(Engine& engine) override;
    // Clips of the old scene may be gone now.
    void SceneChanging(Engine& engine) override;

    // The OpenAL source sounding the source's main clip; 0 while it is silent.
    ALuint ClipVoice(const AudioSource& source) const;
    // The OpenAL sources sounding its one-shots.
    std::vector<ALuint> ShotVoices(const AudioSource& source) const;
    // Voices in use, fading ones included.
    size_t voicesInUse() const { return pool_.inUse(); }

protected:
    void UpdateSource(AudioSource& source, float dt) override;
    void SourceRemoved(AudioSource& source) override;

private:
    // Closes the device last, after the voices and buffers made on it.
    struct Device {
        ALCdevice* device = nullptr;
        ALCcontext* context = nullptr;
        Device(ALCdevice* d, ALCcontext* c) : device(d), context(c) {}
        Device(const Device&) = delete;
        Device& operator=(const Device&) = delete;
        ~Device();
    };
    struct Shot {
        ALuint voice = 0;
        std::shared_ptr<AudioClip> clip;
        float time = 0.0f;  // advanced as the model advances its one-shot
    };
    struct Voices {
        ALuint clip = 0;
        std::shared_ptr<AudioClip> clipPlayed;
        unsigned playCount = 0;
        std::vector<Shot> shots;
    };

    OpenAlAudioSystem(ALCdevice* device, ALCcontext* context);

    void SyncClip(const AudioSource& source, Voices& voices);
    void SyncShots(const AudioSource& source, Voices& voices);
    // Starts `clip` on a fresh voice at `offset` seconds; 0 when no voice is free.
    ALuint Start(const std::shared_ptr<AudioClip>& clip, float offset, bool loop);
    // The model says the sound ended; the device finishes its last samples on its own.
    void Fade(ALuint voice);
    void ReleaseFaded();

    Device device_;
    AlBufferCache buffers_;
    AlSourcePool pool_{kMaxVoices};
    std::unordered_map<const AudioSource*, Voices> voices_;
    std::vector<ALuint> fading_;
    bool warnedFull_ = false;
};

}  // namespace platform
