/*
 * Keeps a list of sources and passes each one to the back end once per Render. The list holds
 * plain pointers, so a source must unregister before it is destroyed.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

namespace platform {

void AudioSystem::Render(Engine& engine) {
    const float dt = engine.time().unscaledDeltaTime();
    for (AudioSource* source : sources_) UpdateSource(*source, dt);
}

void AudioSystem::Register(AudioSource& source) {
    // A second entry would advance the source's clock twice a frame.
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) {
        sources_.push_back(&source);
    }
}

void AudioSystem::Unregister(AudioSource& source) {
    auto it = std::find(sources_.begin(), sources_.end(), &source);
    if (it == sources_.end()) return;
    sources_.erase(it);
    // Called only for a source that was registered, after it has left the list.
    SourceRemoved(source);
}

void NullAudioSystem::UpdateSource(AudioSource& source, float dt) { source.AdvancePlayback(dt); }

}  // namespace platform
