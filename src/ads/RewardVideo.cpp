/*
 * Runs the game's side of the adverts over the engine's AdPlugin. Awake fetches the plugin and
 * unit ids, and Start publishes the controller, starts the first loads and subscribes to both
 * event channels. From then on the events drive it: a failed or closed advert asks for the next
 * load, and a reward event also credits the wallet. The show methods use up a loaded advert or,
 * when none is ready, ask for one. OnDestroy undoes the subscriptions and the published pointer.
 */
#include "ads/RewardVideo.h"

#include "ads/AdUnits.h"
#include "ads/plugin/AdPlugin.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/SceneTarget.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"
#include "savedstate/Wallet.h"

namespace ads {
namespace {

using platform::AdPlugin;
using savedstate::SPrefs;
namespace keys = savedstate::keys;

// Both advert kinds are looked at again this long after the start, in case the first
// loads went astray.
constexpr float kReloadCheckSeconds = 5.0f;

std::string EventText(const std::string& eventName, const std::string& msg) {
    return eventName + "   " + msg;
}

}  // namespace

void RewardVideo::Awake() {
    plugin_ = engine().GetSystem<AdPlugin>();
    bannerIdAndroid = AdUnitOrLog(BANNER_UNIT);
    interstitialIdAndroid = AdUnitOrLog(INTERSTITIAL_UNIT);
    RewardVideoIdAndroid = AdUnitOrLog(REWARDED_VIDEO_UNIT);
}

void RewardVideo::Start() {
    // Published before the plugin check, so Instance() can return a controller whose plugin_ is
    // null. The public show and load methods therefore test plugin_ themselves.
    instance_ = this;
    object().DontDestroyOnLoad();
    SPrefs::SetInt(keys::MontakoKertaaKuollu, 0);
    if (plugin_ == nullptr) {
        platform::LogError("RewardVideo: the engine has no advert plugin");
        return;
    }
    // Init has to come before LoadInterstitial, which takes no unit id and relies on the one given
    // here. A rewarded load brings its own id each time.
    plugin_->Init(bannerIdAndroid, interstitialIdAndroid);
    plugin_->LoadInterstitial();
    plugin_->LoadRewardedVideo(RewardVideoIdAndroid);
    // Both handlers capture this, which is why OnDestroy must cancel the subscriptions.
    rewardedEvents_ = plugin_->OnRewardedVideoEvent(
        [this](const platform::AdEvent& e) { onRewardedVideoEvent(e.name, e.message); });
    interstitialEvents_ = plugin_->OnInterstitialEvent(
        [this](const platform::AdEvent& e) { onInterstitialEvent(e.name, e.message); });
    // Started only once the plugin is known to exist; the two routines use plugin_ without a
    // check.
    StartRoutine("LataaRewardi", LataaRewardi(kReloadCheckSeconds));
    StartRoutine("LataaIntrestial", LataaIntrestial(kReloadCheckSeconds));
}

void RewardVideo::OnDestroy() {
    rewardedEvents_.Cancel();
    interstitialEvents_.Cancel();
    // A controller started later may have taken over instance_; only the current one may clear it,
    // or the newer one would become unreachable.
    if (instance_ == this) instance_ = nullptr;
}

void RewardVideo::Reflect(platform::Reflector& r) {
    r.Operation("ShowBanner", [this] { ShowBanner(); });
    // The result of ShowVideo is dropped here, so a bound operation cannot tell a shown video from
    // a load request.
    r.Operation("ShowVideo", [this] { ShowVideo(); });
    r.Operation("ShowInterstial", [this] { ShowInterstial(); });
    r.Operation("LadaaMainos", [this] { LadaaMainos(); });
    r.Operation("LadaaIntrestial", [this] { LadaaIntrestial(); });
    r.Operation("SetFalse", [this](const std::string& target) { SetFalse(target); });
}

void RewardVideo::ShowBanner() {
    if (plugin_)
        plugin_->ShowBanner(platform::kStandardBanner, platform::AdPosition::BottomCenter, 0,
                            "defaultBanner");
}

bool RewardVideo::ShowVideo() {
    if (!plugin_) return false;
    if (plugin_->IsRewardedVideoReady()) {
        plugin_->ShowRewardedVideo();
        return true;
    }
    // The load asked for here can only serve a later call. Returning false tells ShowMainos to
    // leave its button up for that next press.
    LadaaMainos();
    return false;
}

void RewardVideo::ShowInterstial() {
    if (!plugin_) return;
    if (plugin_->IsInterstitialReady()) {
        plugin_->ShowInterstitial();
    } else {
        LadaaIntrestial();
    }
}

void RewardVideo::LadaaMainos() {
    // Requests can overlap: a button, the delayed check and the event handler all come through
    // here. HouseAdPlugin ignores a load while one is running or ready.
    if (plugin_) plugin_->LoadRewardedVideo(RewardVideoIdAndroid);
}

void RewardVideo::LadaaIntrestial() {
    if (plugin_) plugin_->LoadInterstitial();
}

platform::Routine RewardVideo::LataaRewardi(float waitTime) {
    co_await platform::WaitForSeconds{waitTime};
    // Looks again only after the wait, so a first load that arrived in the meantime is not asked
    // for twice.
    if (!plugin_->IsRewardedVideoReady()) LadaaMainos();
}

platform::Routine RewardVideo::LataaIntrestial(float waitTime) {
    co_await platform::WaitForSeconds{waitTime};
    if (!plugin_->IsInterstitialReady()) LadaaIntrestial();
}

// A failed load asks again at once. The plugin answers a load asked for while its events
// are handed out in a later frame, so this is at most one retry a frame, never a loop.
void RewardVideo::onRewardedVideoEvent(const std::string& eventName, const std::string& msg) {
    platform::LogDebug("handler onAdmobEvent---" + EventText(eventName, msg));
    if (eventName == AdPlugin::kFailedToLoad) {
        platform::LogDebug(msg);
        LadaaMainos();
    } else if (eventName == AdPlugin::kRewarded) {
        // Coins are paid on the reward event, not on closing, so a video closed early in
        // HouseAdPlugin earns nothing. The message is only logged and has no effect on the amount.
        savedstate::Wallet::Credit(REWARD_COINS);
        platform::LogDebug("handler rewarded onAdmobEvent---" + EventText(eventName, msg));
        // The watched video may still be on screen. HouseAdPlugin freed its slot when showing it,
        // so the next load starts now, and the request made on closing finds that load running or
        // done.
        LadaaMainos();
    } else if (eventName == AdPlugin::kClosed) {
        platform::LogDebug(msg);
        LadaaMainos();
    }
}

void RewardVideo::onInterstitialEvent(const std::string& eventName, const std::string& msg) {
    platform::LogDebug("handler onAdmobEvent---" + EventText(eventName, msg));
    // Failure and closing both leave no interstitial in stock, so both ask for another; other
    // events are only logged.
    if (eventName == AdPlugin::kFailedToLoad || eventName == AdPlugin::kClosed) {
        platform::LogDebug(msg);
        LadaaIntrestial();
    }
}

void RewardVideo::SetFalse(const std::string& targetPath) {
    platform::SetTargetActive(engine(), targetPath, false, "SetFalse");
}

}  // namespace ads
