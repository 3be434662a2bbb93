/*
 * Adds HouseAdView to the shared component registry under the name that templates refer to.
 */
#include "ads/house/HouseAdRegistration.h"

#include "ads/house/HouseAdView.h"
#include "platform/core/ComponentRegistry.h"

namespace platform {

void RegisterHouseAdComponents() { ComponentRegistry::Instance().Add<HouseAdView>("HouseAdView"); }

}  // namespace platform
