/*
 * Keeps the playback state of one source as plain data: Play, Stop and Pause change flags and the
 * clock, and AdvancePlayback moves the clock and ends what has run out. The source registers with
 * the audio system in Awake and leaves it in OnDestroy; without such a system both steps are
 * skipped.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"

namespace platform {

void AudioSource::Reflect(Reflector& r) {
    r.Field("clip", clip);
    r.Field("volume", volume_);
    r.Field("pitch", pitch);
    r.Field("loop", loop);
    r.Field("playOnAwake", playOnAwake);
}

void AudioSource::Awake() {
    // Reflect writes volume_ directly, so the loaded value is clamped here.
    SetVolume(volume_);
    if (auto* system = engine().GetSystem<AudioSystem>()) system->Register(*this);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    if (auto* system = engine().GetSystem<AudioSystem>()) system->Unregister(*this);
}

void AudioSource::SetVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::Play() {
    if (!clip) return;
    playing_ = true;
    paused_ = false;
    time = 0.0f;
    ++playCount_;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time = 0.0f;
    oneShots_.clear();
}

void AudioSource::Pause() {
    // Pausing a stopped source does nothing, so isPaused() does not become true for it.
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> shot, float volumeScale) {
    if (!shot) return;
    oneShots_.push_back({std::move(shot), volumeScale, 0.0f});
}

void AudioSource::AdvancePlayback(float dt) {
    // The magnitude of the pitch is used, so a negative pitch still moves time towards the end.
    const float step = dt * std::abs(pitch);
    if (playing_ && !paused_) {
        const float length = clip->length();
        time += step;
        if (time >= length) {
            if (loop && length > 0.0f) {
                // Keeps the overshoot so that a loop does not drift: at 1.75 s of a 2 s clip, a
                // step of 0.5 gives 2.25 and wraps to 0.25. An empty clip ends instead, as fmod by
                // zero is not a number.
                time = std::fmod(time, length);
            } else {
                playing_ = false;
                time = 0.0f;
            }
        }
    }
    // One-shots stand outside the pause check and run on while the main clip is paused.
    for (OneShot& shot : oneShots_) shot.time += step;
    std::erase_if(oneShots_, [](const OneShot& s) { return s.time >= s.clip->length(); });
}

}  // namespace platform
