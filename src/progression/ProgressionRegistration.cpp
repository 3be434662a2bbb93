#include "progression/ProgressionRegistration.h"

#include "platform/core/ComponentRegistry.h"
#include "progression/UpgradeLoader.h"

namespace kelkka {

void RegisterProgressionComponents() {
    platform::ComponentRegistry::Instance().Add<UpgradeLoader>("UpgradeLoader");
}

}  // namespace kelkka
