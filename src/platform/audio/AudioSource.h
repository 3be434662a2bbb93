// A sound player on an object: its clip, volume (kept within [0, 1]), pitch (speed and
// tone together) and loop flag, and whether and where it is playing. One-shots play over
// the main clip without changing it. The audio system's back end plays what it holds and
// runs its clock.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace platform {

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = true;  // plays whenever it is enabled

    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float volumeScale = 1.0f;
        float time = 0.0f;
    };

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Reflect(Reflector& r) override;

    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to [0, 1]

    // Starts the clip from its beginning (again, if it was playing).
    void Play();
    void Stop();  // the one-shots too
    void Pause();
    void UnPause();
    void PlayOneShot(std::shared_ptr<AudioClip> shot, float volumeScale = 1.0f);

    // The clip or a one-shot is sounding.
    bool isPlaying() const { return (playing_ && !paused_) || !oneShots_.empty(); }
    bool isPaused() const { return paused_; }
    // The main clip alone is sounding (one-shots aside).
    bool isClipPlaying() const { return playing_ && !paused_; }
    // Seconds into the clip.
    float time = 0.0f;
    // Rises with every Play, so a back end sees a restart even between two frames.
    unsigned playCount() const { return playCount_; }
    const std::vector<OneShot>& oneShots() const { return oneShots_; }

    // Moves playback on by `dt` seconds of real time at the source's pitch, ending clips
    // that run out. The audio system's back end calls it once a frame.
    void AdvancePlayback(float dt);

private:
    float volume_ = 1.0f;
    bool playing_ = false;
    bool paused_ = false;
    unsigned playCount_ = 0;
    std::vector<OneShot> oneShots_;
};

}  // namespace platform
