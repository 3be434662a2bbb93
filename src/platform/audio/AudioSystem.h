// The audio service: it knows every awake audio source and, once per frame after the
// updates, lets its back end bring each source's sound in line with the source's model.
// Every back end runs the source's own clock (AudioSource::AdvancePlayback), which says
// when a clip has ended, so game rules read the same state with a sound card or without.
// Sounds run in real time, so a frozen game (time scale 0) still plays its menu clicks.
#pragma once

#include <vector>

#include "platform/core/EngineSystem.h"

namespace platform {

class AudioSource;

class AudioSystem : public EngineSystem {
public:
    void Render(Engine& engine) override;

    // Sources call these when they wake and when they are destroyed.
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    const std::vector<AudioSource*>& sources() const { return sources_; }

protected:
    // Plays what the source holds and moves its clock on by `dt` seconds of real time.
    virtual void UpdateSource(AudioSource& source, float dt) = 0;
    // The source is gone; free what was made for it.
    virtual void SourceRemoved(AudioSource& /*source*/) {}

private:
    std::vector<AudioSource*> sources_;
};

// No device: playback is a clock, so one-shot sounds still end after their length.
class NullAudioSystem : public AudioSystem {
protected:
    void UpdateSource(AudioSource& source, float dt) override;
};

}  // namespace platform
