/*
 * On start, finds the engine's rewarded-video interface, subscribes handlers that only write debug
 * lines, then asks for one video. Without that interface it logs an error and does nothing more.
 */
#include "ads/GoogleMobileAdsScript.h"

#include <sstream>

#include "ads/AdUnits.h"
#include "ads/plugin/RewardBasedVideoAd.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace ads {
namespace {

using platform::LogDebug;

// As the network writes a reward amount: "10", "2.5".
std::string AmountText(double amount) {
    std::ostringstream text;
    // Default stream formatting drops trailing zeros: 10.0 gives "10" and 2.5 gives "2.5", where
    // std::to_string would give "10.000000".
    text << amount;
    return text.str();
}

}  // namespace

void GoogleMobileAdsScript::Start() {
    auto* video = engine().GetSystem<platform::RewardBasedVideoAd>();
    if (video == nullptr) {
        platform::LogError("GoogleMobileAdsScript: the engine has no rewarded-video interface");
        return;
    }
    // None of the handlers captures anything, so they hold no pointer to this component.
    platform::RewardBasedVideoAd::Handlers handlers;
    handlers.loaded = [] { LogDebug("HandleRewardBasedVideoLoaded event received"); };
    handlers.failedToLoad = [](const std::string& message) {
        LogDebug("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
    };
    handlers.opening = [] { LogDebug("HandleRewardBasedVideoOpened event received"); };
    handlers.started = [] { LogDebug("HandleRewardBasedVideoStarted event received"); };
    handlers.rewarded = [](const platform::AdReward& reward) {
        LogDebug("HandleRewardBasedVideoRewarded event received for " + AmountText(reward.amount) + " " +
            reward.type);
    };
    handlers.closed = [] { LogDebug("HandleRewardBasedVideoClosed event received"); };
    handlers.leftApplication = [] { LogDebug("HandleRewardBasedVideoLeftApplication event received"); };
    // Listening comes before LoadAd so that the handlers are in place for every event of that
    // load. The subscription is kept in a member, as it has to outlive Start.
    events_ = video->Listen(std::move(handlers));
    video->LoadAd(platform::AdRequest{}, AdUnitOrLog(LISTENER_REWARDED_VIDEO_UNIT));
}

}  // namespace ads
