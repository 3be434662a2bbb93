#include "platform/audio/AudioRegistration.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Resources.h"

namespace platform {

void RegisterAudioComponents() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Add<AudioListener>("AudioListener");
    registry.Add<AudioSource>("AudioSource");
    // A clip's load only reads and decodes its file; a course's music takes longer to decode
    // than its scene takes to parse.
    Resources::PrefetchFolder<AudioClip>("sounds/");
}

}  // namespace platform
