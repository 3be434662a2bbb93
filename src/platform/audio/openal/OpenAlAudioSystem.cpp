/*
 * Mirrors the audio source models onto OpenAL voices. UpdateSource first syncs a source's voices
 * to its model, starting, adjusting or releasing them, and then advances the model's clock; a
 * sound that ends in that step moves to fading_, from which Render collects it once the device no
 * longer plays it. Voices come from pool_ and samples from buffers_, brought together in Start,
 * and voice 0 stands for silence throughout.
 */
#include "platform/audio/openal/OpenAlAudioSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace platform {

namespace {

// OpenAL takes only positive pitches; the models play a negative pitch forwards too.
float DevicePitch(float pitch) { return std::max(std::abs(pitch), 0.01f); }

ALint State(ALuint voice) {
    // The preset answer holds if the query fails and writes nothing, so ReleaseFaded would give
    // such a voice back.
    ALint state = AL_STOPPED;
    alGetSourcei(voice, AL_SOURCE_STATE, &state);
    return state;
}

}  // namespace

std::unique_ptr<OpenAlAudioSystem> OpenAlAudioSystem::Open() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        Log("Audio: no sound device opened; playing silently");
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        // The context goes before the device, because a device that still has contexts cannot be
        // closed.
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        Log("Audio: the sound device gave no context; playing silently");
        return nullptr;
    }
    return std::unique_ptr<OpenAlAudioSystem>(new OpenAlAudioSystem(device, context));
}

std::unique_ptr<AudioSystem> OpenAlAudioSystem::OpenOrNull() {
    if (auto system = Open()) return system;
    return std::make_unique<NullAudioSystem>();
}

OpenAlAudioSystem::OpenAlAudioSystem(ALCdevice* device, ALCcontext* context)
    : device_(device, context) {}

OpenAlAudioSystem::Device::~Device() {
    // A context should not be current when it is destroyed, so it is detached first.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
}

void OpenAlAudioSystem::Render(Engine& engine) {
    // Another engine's system may have made its own context current since.
    alcMakeContextCurrent(device_.context);
    const AudioListener* listener = engine.FindObjectOfType<AudioListener>();
    alListenerf(AL_GAIN, listener ? listener->volume() : 1.0f);
    AudioSystem::Render(engine);
    ReleaseFaded();
}

void OpenAlAudioSystem::SceneChanging(Engine& /*engine*/) {
    alcMakeContextCurrent(device_.context);
    buffers_.ReleaseUnused();
}

ALuint OpenAlAudioSystem::ClipVoice(const AudioSource& source) const {
    auto it = voices_.find(&source);
    return it == voices_.end() ? 0 : it->second.clip;
}

std::vector<ALuint> OpenAlAudioSystem::ShotVoices(const AudioSource& source) const {
    std::vector<ALuint> out;
    if (auto it = voices_.find(&source); it != voices_.end()) {
        for (const Shot& shot : it->second.shots) out.push_back(shot.voice);
    }
    return out;
}

void OpenAlAudioSystem::UpdateSource(AudioSource& source, float dt) {
    Voices& voices = voices_[&source];
    // Syncing comes before the clocks move, so a sound shorter than one frame is still heard: a
    // 0.05 s one-shot with a dt of 0.1 gets its voice here, passes its length below and fades out.
    SyncClip(source, voices);
    SyncShots(source, voices);

    // The model's clock moves on; what ends there fades out here.
    const bool clipWasPlaying = source.isClipPlaying();
    source.AdvancePlayback(dt);
    if (clipWasPlaying && !source.isClipPlaying() && voices.clip != 0) {
        Fade(voices.clip);
        voices.clip = 0;
        voices.clipPlayed = nullptr;
    }
    // The sign of the pitch is dropped as in DevicePitch: a dt of 0.02 at pitch -1.5 moves each
    // shot on by 0.03 s.
    const float step = dt * std::abs(source.pitch);
    std::erase_if(voices.shots, [&](Shot& shot) {
        shot.time += step;
        if (shot.time < shot.clip->length()) return false;
        Fade(shot.voice);
        return true;
    });
}

void OpenAlAudioSystem::SourceRemoved(AudioSource& source) {
    auto it = voices_.find(&source);
    if (it == voices_.end()) return;
    alcMakeContextCurrent(device_.context);
    pool_.Release(it->second.clip);
    for (const Shot& shot : it->second.shots) pool_.Release(shot.voice);
    voices_.erase(it);
}

void OpenAlAudioSystem::SyncClip(const AudioSource& source, Voices& voices) {
    const bool sounding = source.isClipPlaying() || source.isPaused();
    if (!sounding) {
        // Stopped in the model (an ended clip was handed to the fading list already).
        pool_.Release(voices.clip);
        voices.clip = 0;
        voices.clipPlayed = nullptr;
        return;
    }
    // The count tells a replay of the same clip from one that simply goes on.
    const bool restarted = voices.playCount != source.playCount();
    if (voices.clip == 0 || restarted || voices.clipPlayed != source.clip) {
        pool_.Release(voices.clip);
        voices.clip = Start(source.clip, source.time, source.loop);
        voices.clipPlayed = source.clip;
        voices.playCount = source.playCount();
        // The clip voice stays 0, so the next sync tries again, from the time the model has
        // reached by then.
        if (voices.clip == 0) return;
    }
    alSourcef(voices.clip, AL_GAIN, source.volume());
    alSourcef(voices.clip, AL_PITCH, DevicePitch(source.pitch));
    alSourcei(voices.clip, AL_LOOPING, source.loop ? AL_TRUE : AL_FALSE);
    // Start leaves a voice playing, so one begun for a paused source is paused right here. Only a
    // paused voice is resumed; one the device has finished stays stopped.
    const ALint state = State(voices.clip);
    if (source.isPaused() && state == AL_PLAYING) alSourcePause(voices.clip);
    if (!source.isPaused() && state == AL_PAUSED) alSourcePlay(voices.clip);
}

void OpenAlAudioSystem::SyncShots(const AudioSource& source, Voices& voices) {
    // A one-shot of the model and a voice are the same sound when they share clip and
    // time, as both clocks move by the same steps.
    std::vector<Shot> kept;
    for (const AudioSource::OneShot& shot : source.oneShots()) {
        auto same = std::find_if(voices.shots.begin(), voices.shots.end(), [&](const Shot& s) {
            return s.clip == shot.clip && s.time == shot.time;
        });
        // A matched voice leaves the old list, so two identical shots claim two different voices.
        if (same != voices.shots.end()) {
            kept.push_back(*same);
            voices.shots.erase(same);
        } else if (ALuint voice = Start(shot.clip, shot.time, false)) {
            kept.push_back({voice, shot.clip, shot.time});
        } else {
            // Nothing was added to kept, so back() below would be another shot's voice, or the
            // list would be empty.
            continue;
        }
        alSourcef(kept.back().voice, AL_GAIN, source.volume() * shot.volumeScale);
        alSourcef(kept.back().voice, AL_PITCH, DevicePitch(source.pitch));
    }
    // Voices left over were stopped in the model.
    for (const Shot& gone : voices.shots) pool_.Release(gone.voice);
    voices.shots = std::move(kept);
}

ALuint OpenAlAudioSystem::Start(const std::shared_ptr<AudioClip>& clip, float offset, bool loop) {
    // The buffer is asked for first, so a clip that OpenAL cannot take uses up no voice.
    const ALuint buffer = buffers_.Get(clip);
    if (buffer == 0) return 0;
    const ALuint voice = pool_.Acquire();
    if (voice == 0) {
        // Logged once, since a refused sound is tried again at later syncs and would repeat the
        // line.
        if (!warnedFull_) {
            LogWarning("Audio: more sounds at once than the device voices; the newest are silent");
            warnedFull_ = true;
        }
        return 0;
    }
    alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(voice, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    // Set before playing, the offset takes effect at the play call, so a sound that gets its voice
    // late joins in at the model's time.
    alSourcef(voice, AL_SEC_OFFSET, offset);
    alSourcePlay(voice);
    return voice;
}

void OpenAlAudioSystem::Fade(ALuint voice) {
    // A loop switched off at the last moment must not ring on.
    alSourcei(voice, AL_LOOPING, AL_FALSE);
    fading_.push_back(voice);
}

void OpenAlAudioSystem::ReleaseFaded() {
    std::erase_if(fading_, [&](ALuint voice) {
        if (State(voice) == AL_PLAYING) return false;
        pool_.Release(voice);
        return true;
    });
}

}  // namespace platform
