/*
 * Registers the progression components in the shared registry, each class under the string that
 * scene files use for it. The two are independent: a class can be renamed freely while its string
 * stays, but a changed string no longer matches scenes that use the old one.
 */
#include "progression/ProgressionRegistration.h"

#include "platform/core/ComponentRegistry.h"
#include "progression/CarSelect.h"
#include "progression/CardStatus.h"
#include "progression/CourseMedalBadge.h"
#include "progression/FinishMedal.h"
#include "progression/CurrentSelected.h"
#include "progression/GearSelect.h"
#include "progression/ItemSelect.h"
#include "progression/LevelSelect.h"
#include "progression/RowScroller.h"
#include "progression/ShopController.h"
#include "progression/Upgrade.h"
#include "progression/UpgradeLoader.h"

namespace kelkka {

void RegisterProgressionComponents() {
    auto& registry = platform::ComponentRegistry::Instance();
    // RowSelect has no entry because it is abstract; CarSelect, LevelSelect and GearSelect are
    // registered in its place.
    registry.Add<CarSelect>("CarSelect");
    registry.Add<CourseMedalBadge>("CourseMedalBadge");
    registry.Add<CardStatus>("CardStatus");
    registry.Add<FinishMedal>("FinishMedal");
    registry.Add<CurrentSelected>("CurrentSelected");
    registry.Add<GearSelect>("GearSelect");
    registry.Add<ItemSelect>("ItemSelect");
    registry.Add<LevelSelect>("LevelSelect");
    registry.Add<RowScroller>("RowScroller");
    registry.Add<ShopController>("ShopController");
    registry.Add<Upgrade>("Upgrade");
    registry.Add<UpgradeLoader>("UpgradeLoader");
}

}  // namespace kelkka
