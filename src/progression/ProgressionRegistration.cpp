#include "progression/ProgressionRegistration.h"

#include "platform/core/ComponentRegistry.h"
#include "progression/ItemSelect.h"
#include "progression/ShopController.h"
#include "progression/Upgrade.h"
#include "progression/UpgradeLoader.h"

namespace kelkka {

void RegisterProgressionComponents() {
    auto& registry = platform::ComponentRegistry::Instance();
    registry.Add<ItemSelect>("ItemSelect");
    registry.Add<ShopController>("ShopController");
    registry.Add<Upgrade>("Upgrade");
    registry.Add<UpgradeLoader>("UpgradeLoader");
}

}  // namespace kelkka
