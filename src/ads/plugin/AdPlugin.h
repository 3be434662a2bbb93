// The advert plugin: banners, interstitials and rewarded videos from an advert network, and
// two event channels (interstitial, rewarded video) that report what became of them.
// Components reach it as engine().GetSystem<platform::AdPlugin>().
//
// Loads and shows finish inside the plugin; their events (an event name and a message) are
// delivered once per frame in the plugin's Render, on the main thread, never from inside a
// call the game made. A load asked for while the events are handed out is answered in a
// later frame, so a listener that reloads on every failure retries at most once a frame.
#pragma once

#include <string>
#include <string_view>

#include "ads/plugin/AdChannel.h"
#include "platform/core/EngineSystem.h"

namespace platform {

enum class AdKind { Interstitial, RewardedVideo };

// A banner's size in density-independent pixels.
struct BannerSize {
    int width = 320;
    int height = 50;
    bool operator==(const BannerSize&) const = default;
};
// The network's standard banner.
inline constexpr BannerSize kStandardBanner{320, 50};

enum class AdPosition { TopCenter, BottomCenter };

struct AdEvent {
    std::string name;
    std::string message;
};

// A unit identifier in the network's form: "ca-app-pub-", 16 digits, "/", 10 digits.
bool IsAdUnitId(std::string_view text);

class AdPlugin : public EngineSystem {
public:
    // Event names. A load ends in loaded or failed to load; a shown advert opens and ends in
    // closed; a rewarded video watched to the end reports rewarded before it closes.
    static constexpr std::string_view kLoaded = "onAdLoaded";
    static constexpr std::string_view kFailedToLoad = "onAdFailedToLoad";
    static constexpr std::string_view kOpened = "onAdOpened";
    static constexpr std::string_view kRewarded = "onRewarded";
    static constexpr std::string_view kClosed = "onAdClosed";

    using Handler = AdChannel<AdEvent>::Handler;

    // The units every later banner and interstitial comes from.
    virtual void Init(const std::string& bannerUnitId, const std::string& interstitialUnitId) = 0;
    // Loading what is already loaded or loading changes nothing.
    virtual void LoadInterstitial() = 0;
    virtual void LoadRewardedVideo(const std::string& unitId) = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual bool IsRewardedVideoReady() const = 0;
    // Shows the loaded advert, which is used up; nothing when none is ready or one is on
    // screen already.
    virtual void ShowInterstitial() = 0;
    virtual void ShowRewardedVideo() = 0;
    // A banner under an instance name; the same name again replaces it. Banners stay up
    // across scene loads until removed.
    virtual void ShowBanner(BannerSize size, AdPosition position, int marginY,
                            const std::string& instanceName) = 0;
    virtual void RemoveBanner(const std::string& instanceName) = 0;

    [[nodiscard]] AdSubscription OnInterstitialEvent(Handler handler) {
        return interstitialEvents_.Subscribe(std::move(handler));
    }
    [[nodiscard]] AdSubscription OnRewardedVideoEvent(Handler handler) {
        return rewardedEvents_.Subscribe(std::move(handler));
    }

protected:
    void Post(AdKind kind, std::string_view name, std::string message = {});
    // Hands out what was posted; implementations call it at the end of their Render.
    void DeliverEvents();

private:
    AdChannel<AdEvent> interstitialEvents_;
    AdChannel<AdEvent> rewardedEvents_;
};

}  // namespace platform
