/*
 * Adds the four advert components to the shared component registry, each under a text equal to its
 * class name; renaming one of these texts breaks the scenes that use it.
 */
#include "ads/AdsRegistration.h"

#include "ads/GoogleMobileAdsScript.h"
#include "ads/InitAdmob.h"
#include "ads/RewardVideo.h"
#include "ads/ShowMainos.h"
#include "platform/core/ComponentRegistry.h"

namespace ads {

void RegisterAdsComponents() {
    platform::ComponentRegistry& registry = platform::ComponentRegistry::Instance();
    registry.Add<RewardVideo>("RewardVideo");
    registry.Add<ShowMainos>("ShowMainos");
    registry.Add<InitAdmob>("InitAdmob");
    registry.Add<GoogleMobileAdsScript>("GoogleMobileAdsScript");
}

}  // namespace ads
