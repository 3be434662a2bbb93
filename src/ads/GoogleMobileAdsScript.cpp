#include "ads/GoogleMobileAdsScript.h"

#include <sstream>

#include "ads/AdUnits.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/RewardBasedVideoAd.h"

namespace ads {
namespace {

using platform::Log;

// As the network writes a reward amount: "10", "2.5".
std::string AmountText(double amount) {
    std::ostringstream text;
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
    platform::RewardBasedVideoAd::Handlers handlers;
    handlers.loaded = [] { Log("HandleRewardBasedVideoLoaded event received"); };
    handlers.failedToLoad = [](const std::string& message) {
        Log("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
    };
    handlers.opening = [] { Log("HandleRewardBasedVideoOpened event received"); };
    handlers.started = [] { Log("HandleRewardBasedVideoStarted event received"); };
    handlers.rewarded = [](const platform::AdReward& reward) {
        Log("HandleRewardBasedVideoRewarded event received for " + AmountText(reward.amount) + " " +
            reward.type);
    };
    handlers.closed = [] { Log("HandleRewardBasedVideoClosed event received"); };
    handlers.leftApplication = [] { Log("HandleRewardBasedVideoLeftApplication event received"); };
    events_ = video->Listen(std::move(handlers));
    video->LoadAd(platform::AdRequest{}, AdUnitOrLog(LISTENER_REWARDED_VIDEO_UNIT));
}

}  // namespace ads
