/*
 * Adds HouseAdView to the shared ComponentRegistry under that name, once RegisterHouseAdComponents
 * is called.
 */
#include "platform/services/housead/HouseAdRegistration.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/services/housead/HouseAdView.h"

namespace platform {

void RegisterHouseAdComponents() { ComponentRegistry::Instance().Add<HouseAdView>("HouseAdView"); }

}  // namespace platform
