// The audio service: it knows every awake audio source and, once per frame after the
// updates, moves each source's playback on and lets its back end make the sound match.
// The source's own clock says when a clip has ended, with a sound card or without, so
// game rules never depend on the device. Sounds run in real time: a frozen game (time
// scale 0) still plays its menu clicks.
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
    // Makes the device play what the source now holds: clip, restart, volume, pitch, loop.
    virtual void UpdateSource(AudioSource& source) = 0;
    // The source is gone; free what was made for it.
    virtual void SourceRemoved(AudioSource& /*source*/) {}

private:
    std::vector<AudioSource*> sources_;
};

// No device (headless runs and tests): the sources' clocks run and nothing sounds.
class NullAudioSystem : public AudioSystem {
protected:
    void UpdateSource(AudioSource& /*source*/) override {}
};

}  // namespace platform
