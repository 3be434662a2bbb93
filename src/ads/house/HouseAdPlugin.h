// The advert plugin for windowed play on the desktop, where no advert network is reachable:
// "house adverts" for the game itself. A load completes after a short real-time delay (or
// fails at the next frame for a unit id not in the network's form). Showing an interstitial
// or a rewarded video lays data/templates/HouseAd.json over everything in the scene, with a
// countdown in real time; a banner is data/templates/HouseBanner.json, a strip placed by
// the asked-for position and margin. Both stay across scene loads until closed or removed.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "ads/house/HouseAdClock.h"
#include "ads/plugin/AdPlugin.h"

namespace platform {

class Engine;
class HouseAdView;

class HouseAdPlugin : public AdPlugin {
public:
    static constexpr double kLoadSeconds = 1.0;
    static constexpr double kRewardedSeconds = 5.0;
    static constexpr double kInterstitialSeconds = 3.0;
    // Canvas units (of the templates' 1920 x 1080 reference screen) per banner pixel.
    static constexpr float kBannerScale = 2.5f;
    static constexpr std::string_view kInvalidUnit = "Invalid ad unit id";

    explicit HouseAdPlugin(Engine& engine) : engine_(engine) {}

    void Init(const std::string& bannerUnitId, const std::string& interstitialUnitId) override;
    void LoadInterstitial() override { Load(AdKind::Interstitial, interstitialUnitId_); }
    void LoadRewardedVideo(const std::string& unitId) override {
        Load(AdKind::RewardedVideo, unitId);
    }
    bool IsInterstitialReady() const override { return interstitial_.ready; }
    bool IsRewardedVideoReady() const override { return rewarded_.ready; }
    void ShowInterstitial() override { Show(AdKind::Interstitial); }
    void ShowRewardedVideo() override { Show(AdKind::RewardedVideo); }
    void ShowBanner(BannerSize size, AdPosition position, int marginY,
                    const std::string& instanceName) override;
    void RemoveBanner(const std::string& instanceName) override;

    void Render(Engine& engine) override;

    // A view of this plugin's is going (its close button, or anything else that destroyed it).
    void ViewGone(const HouseAdView& view);

private:
    struct Slot {
        bool loading = false;
        bool ready = false;
        double doneAt = 0.0;  // real time
        std::string failure;  // empty: the load succeeds
    };
    struct Showing {
        AdKind kind;
        HouseAdClock clock;
        HouseAdView* view;
    };
    Slot& Of(AdKind kind) { return kind == AdKind::Interstitial ? interstitial_ : rewarded_; }
    void Load(AdKind kind, const std::string& unitId);
    void Show(AdKind kind);
    HouseAdView& Place(std::string_view templateName);

    Engine& engine_;
    std::string bannerUnitId_;
    std::string interstitialUnitId_;
    Slot interstitial_;
    Slot rewarded_;
    std::optional<Showing> showing_;
    std::map<std::string, HouseAdView*, std::less<>> banners_;
};

}  // namespace platform
