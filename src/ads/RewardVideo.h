// The advert controller: sets the advert plugin up, keeps a rewarded video and an
// interstitial loaded, pays for a watched video, and offers the show operations the menus
// call through Instance(). It lives for the whole run from the first scene that holds it.
#pragma once

#include <string>

#include "ads/plugin/AdChannel.h"
#include "platform/core/Component.h"

namespace platform {
class AdPlugin;
}  // namespace platform

namespace ads {

class RewardVideo : public platform::Component {
public:
    // Coins for one rewarded video watched to the end, whatever the network reports.
    static constexpr int REWARD_COINS = 30000;

    // The controller that started last; nullptr before any has (or once it is gone).
    static RewardVideo* Instance() { return instance_; }

    // Unit ids from the settings (ads.*): kept out of Reflect, as scenes do not set them.
    std::string bannerIdAndroid;
    std::string interstitialIdAndroid;
    std::string RewardVideoIdAndroid;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Reflect(platform::Reflector& r) override;

    void ShowBanner();
    // Shows the rewarded video if one is ready (true), else asks for one to load.
    bool ShowVideo();
    void ShowInterstial();
    void LadaaMainos();
    void LadaaIntrestial();
    // Wait waitTime seconds of scene time, then load one if none is ready.
    platform::Routine LataaRewardi(float waitTime);
    platform::Routine LataaIntrestial(float waitTime);
    // The plugin's event channels.
    void onRewardedVideoEvent(const std::string& eventName, const std::string& msg);
    void onInterstitialEvent(const std::string& eventName, const std::string& msg);
    // Deactivates the scene object at targetPath.
    void SetFalse(const std::string& targetPath);

private:
    platform::AdPlugin* plugin_ = nullptr;
    platform::AdSubscription rewardedEvents_;
    platform::AdSubscription interstitialEvents_;
    static inline RewardVideo* instance_ = nullptr;
};

}  // namespace ads
