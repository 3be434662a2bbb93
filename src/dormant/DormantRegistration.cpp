/*
 * Adds three component types to the shared registry. Each string is the name a scene uses, so
 * renaming one breaks scenes that hold it.
 */
#include "dormant/DormantRegistration.h"

#include "dormant/presentation/Done_BGScroller.h"
#include "dormant/sled/EngineSoundBackup.h"
#include "dormant/sled/Rpm.h"
#include "platform/core/ComponentRegistry.h"

namespace kelkka {

void RegisterDormantComponents() {
    platform::ComponentRegistry& registry = platform::ComponentRegistry::Instance();
    registry.Add<EngineSoundBackup>("EngineSoundBackup");
    registry.Add<Rpm>("Rpm");
    registry.Add<Done_BGScroller>("Done_BGScroller");
}

}  // namespace kelkka
