/*
 * Stands in for an advert network with one load slot per advert kind, a single overlay and banners
 * kept by name. Load only marks a slot; Render later completes it, advances the overlay's
 * countdown and hands out the posted events. Show uses up a ready slot and puts up a view, and
 * that view reports its own destruction through ViewGone, which ends the showing. Loads and
 * countdowns run on unscaled time, so they go on while the game's time scale is 0.
 */
#include "ads/house/HouseAdPlugin.h"

#include "ads/house/HouseAdView.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneError.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

constexpr std::string_view kOverlayTemplate = "HouseAd";
constexpr std::string_view kBannerTemplate = "HouseBanner";
// The reward text a network would send; the game pays its own amount whatever it says.
constexpr const char* kRewardMessage = "House advert watched";

}  // namespace

void HouseAdPlugin::Init(const std::string& bannerUnitId, const std::string& interstitialUnitId) {
    bannerUnitId_ = bannerUnitId;
    interstitialUnitId_ = interstitialUnitId;
}

void HouseAdPlugin::Load(AdKind kind, const std::string& unitId) {
    Slot& slot = Of(kind);
    // A repeated request is dropped without an event of its own, and a running load keeps its
    // finish time.
    if (slot.ready || slot.loading) return;
    slot.loading = true;
    const double now = engine_.time().unscaledTime();
    if (IsAdUnitId(unitId)) {
        slot.failure.clear();
        // A load asked for at 12.0 is answered by the first Render at or after 13.0.
        slot.doneAt = now + kLoadSeconds;
    } else {
        // Refused at the next answer, as a network refuses a bad request.
        slot.failure = kInvalidUnit;
        // Due at once, but still answered by Render, so the caller never gets the failure from
        // inside its own Load call.
        slot.doneAt = now;
    }
}

HouseAdView& HouseAdPlugin::Place(std::string_view templateName) {
    Object& root = engine_.Instantiate(templateName, {0, 0, 0});
    // Keeps the view across scene loads, so the pointers held in showing_ and banners_ do not go
    // stale when the scene changes.
    root.DontDestroyOnLoad();
    auto* view = root.GetComponent<HouseAdView>();
    if (!view) {
        throw SceneError("templates/" + std::string(templateName) +
                         ".json: the root has no HouseAdView");
    }
    return *view;
}

void HouseAdPlugin::Show(AdKind kind) {
    Slot& slot = Of(kind);
    // One overlay at a time for both kinds; a ready advert refused here keeps its slot and can be
    // shown later.
    if (!slot.ready || showing_) return;
    // Freed at showing rather than at closing, so the next load of this kind can run behind the
    // advert.
    slot.ready = false;
    HouseAdClock clock(kind,
                       kind == AdKind::RewardedVideo ? kRewardedSeconds : kInterstitialSeconds);
    HouseAdView& view = Place(kOverlayTemplate);
    // Sets the label and close button before the first Render. The clock is then copied into
    // showing_, and that copy is the one that counts down.
    view.ShowClock(clock);
    showing_.emplace(Showing{kind, clock, &view});
    Post(kind, kOpened);
}

void HouseAdPlugin::ShowBanner(BannerSize size, AdPosition position, int marginY,
                               const std::string& instanceName) {
    // The map holds one view per name, so the old strip must go first or nothing would point to it
    // any more. This comes before the unit check, so a refused unit also takes the old banner
    // down.
    RemoveBanner(instanceName);
    // A network serves no banner for a unit it does not know.
    if (!IsAdUnitId(bannerUnitId_)) return;
    HouseAdView& view = Place(kBannerTemplate);
    if (RectTransform* strip = view.frame) {
        // Edge 0 is the bottom of the parent and 1 the top, and the margin always pushes inward: a
        // marginY of 10 becomes 25 canvas units up from the bottom, or -25 from the top.
        const float edge = position == AdPosition::BottomCenter ? 0.0f : 1.0f;
        const float inward = position == AdPosition::BottomCenter ? 1.0f : -1.0f;
        strip->anchorMin = strip->anchorMax = strip->pivot = {0.5f, edge};
        strip->anchoredPosition = {0.0f, inward * static_cast<float>(marginY) * kBannerScale};
        strip->sizeDelta = glm::vec2(size.width, size.height) * kBannerScale;
    }
    banners_[instanceName] = &view;
}

void HouseAdPlugin::RemoveBanner(const std::string& instanceName) {
    const auto it = banners_.find(instanceName);
    if (it == banners_.end()) return;
    HouseAdView* view = it->second;
    // Erased before Destroy, so that ViewGone, called from the view's OnDestroy, finds nothing
    // left to remove.
    banners_.erase(it);
    engine_.Destroy(view->object());
}

void HouseAdPlugin::ViewGone(const HouseAdView& view) {
    if (showing_ && showing_->view == &view) {
        // Posted for any way the overlay went, not just its close button. The kind has to be read
        // before the reset clears it.
        Post(showing_->kind, kClosed);
        showing_.reset();
        return;
    }
    // A banner destroyed from elsewhere drops out here; otherwise a later RemoveBanner would use a
    // dangling pointer.
    std::erase_if(banners_, [&](const auto& banner) { return banner.second == &view; });
}

void HouseAdPlugin::Render(Engine& engine) {
    const double now = engine.time().unscaledTime();
    for (const AdKind kind : {AdKind::Interstitial, AdKind::RewardedVideo}) {
        Slot& slot = Of(kind);
        if (!slot.loading || now < slot.doneAt) continue;
        slot.loading = false;
        slot.ready = slot.failure.empty();
        if (slot.ready) {
            Post(kind, kLoaded);
        } else {
            Post(kind, kFailedToLoad, slot.failure);
        }
    }
    if (showing_) {
        const bool ranOut = showing_->clock.Advance(engine.time().unscaledDeltaTime());
        // Advance is true once per countdown, so the reward is posted once. The overlay stays up
        // afterwards until it is closed.
        if (ranOut && showing_->kind == AdKind::RewardedVideo) {
            Post(AdKind::RewardedVideo, kRewarded, kRewardMessage);
        }
        showing_->view->ShowClock(showing_->clock);
    }
    // Handed out last, so handlers see slots already updated. A load started by a handler is
    // answered by the next Render at the earliest.
    DeliverEvents();
}

}  // namespace platform
