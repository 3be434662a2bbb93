// An advert plugin for tests and headless runs that shows nothing: loads end as the test
// says, a shown advert stays "on screen" until the test watches it to the end or closes
// it, and every call is counted. Like the real one, it answers at its Render: a load asked
// for in a frame ends at that frame's Render, one asked for while events are handed out at
// the next frame's.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ads/plugin/AdPlugin.h"

namespace platform {

class ScriptedAdPlugin : public AdPlugin {
public:
    // How loads end: loaded, failed with a message, or left waiting until the answer changes.
    enum class LoadAnswer { Loads, Fails, Waits };

    struct Banner {
        BannerSize size;
        AdPosition position = AdPosition::BottomCenter;
        int marginY = 0;
    };

    // Loads by default. A change also ends a load that is waiting.
    void SetLoadAnswer(AdKind kind, LoadAnswer answer, std::string failure = "No fill");

    // The player watches the rewarded video on screen to the end: "rewarded" with `message`
    // (the network's reward text). Nothing when no rewarded video is on screen.
    void WatchToEnd(const std::string& message = "Reward 10 coins");
    // The player closes the advert on screen: "closed". Nothing when none is on screen.
    void CloseAd();

    // What the game asked for.
    int initCalls() const { return initCalls_; }
    const std::string& bannerUnitId() const { return bannerUnitId_; }
    const std::string& interstitialUnitId() const { return interstitialUnitId_; }
    int loadRequests(AdKind kind) const { return Of(kind).loadRequests; }
    // The unit of every rewarded-video load, in order.
    const std::vector<std::string>& rewardedUnitIds() const { return rewardedUnitIds_; }
    int shows(AdKind kind) const { return Of(kind).shows; }
    std::optional<AdKind> onScreen() const { return onScreen_; }
    // The banners up, by instance name.
    const std::map<std::string, Banner>& banners() const { return banners_; }

    void Init(const std::string& bannerUnitId, const std::string& interstitialUnitId) override;
    void LoadInterstitial() override { Load(AdKind::Interstitial); }
    void LoadRewardedVideo(const std::string& unitId) override;
    bool IsInterstitialReady() const override { return Of(AdKind::Interstitial).ready; }
    bool IsRewardedVideoReady() const override { return Of(AdKind::RewardedVideo).ready; }
    void ShowInterstitial() override { Show(AdKind::Interstitial); }
    void ShowRewardedVideo() override { Show(AdKind::RewardedVideo); }
    void ShowBanner(BannerSize size, AdPosition position, int marginY,
                    const std::string& instanceName) override;
    void RemoveBanner(const std::string& instanceName) override { banners_.erase(instanceName); }

    void Render(Engine& engine) override;

private:
    struct Slot {
        LoadAnswer answer = LoadAnswer::Loads;
        std::string failure = "No fill";
        bool loading = false;
        bool ready = false;
        int loadRequests = 0;
        int shows = 0;
    };
    Slot& Of(AdKind kind) { return kind == AdKind::Interstitial ? interstitial_ : rewarded_; }
    const Slot& Of(AdKind kind) const {
        return kind == AdKind::Interstitial ? interstitial_ : rewarded_;
    }
    void Load(AdKind kind);
    void Show(AdKind kind);

    Slot interstitial_;
    Slot rewarded_;
    int initCalls_ = 0;
    std::string bannerUnitId_;
    std::string interstitialUnitId_;
    std::vector<std::string> rewardedUnitIds_;
    std::optional<AdKind> onScreen_;
    std::map<std::string, Banner> banners_;
};

}  // namespace platform
