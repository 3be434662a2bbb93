#include "platform/audio/AudioRegistration.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"

namespace platform {

void RegisterAudioComponents() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Add<AudioListener>("AudioListener");
    registry.Add<AudioSource>("AudioSource");
}

}  // namespace platform
