/*
 * Plays an advert network from memory, with one slot of load state for each kind of advert and a
 * single screen that both kinds share. Loading only marks a slot; Render later settles it by the
 * answer set. Showing, watching and closing post their events at once, and listeners hear them at
 * the next Render.
 */
#include "ads/plugin/ScriptedAdPlugin.h"

namespace platform {

void ScriptedAdPlugin::SetLoadAnswer(AdKind kind, LoadAnswer answer, std::string failure) {
    Slot& slot = Of(kind);
    slot.answer = answer;
    slot.failure = std::move(failure);
}

void ScriptedAdPlugin::Init(const std::string& bannerUnitId,
                            const std::string& interstitialUnitId) {
    ++initCalls_;
    bannerUnitId_ = bannerUnitId;
    interstitialUnitId_ = interstitialUnitId;
}

void ScriptedAdPlugin::LoadRewardedVideo(const std::string& unitId) {
    rewardedUnitIds_.push_back(unitId);
    Load(AdKind::RewardedVideo);
}

void ScriptedAdPlugin::Load(AdKind kind) {
    Slot& slot = Of(kind);
    ++slot.loadRequests;
    if (!slot.ready) slot.loading = true;
}

void ScriptedAdPlugin::Show(AdKind kind) {
    Slot& slot = Of(kind);
    // The screen is shared, so a ready rewarded video is refused while an interstitial is up, and
    // stays ready for a later call.
    if (!slot.ready || onScreen_) return;
    slot.ready = false;
    ++slot.shows;
    onScreen_ = kind;
    Post(kind, kOpened);
}

void ScriptedAdPlugin::WatchToEnd(const std::string& message) {
    if (onScreen_ == AdKind::RewardedVideo) Post(AdKind::RewardedVideo, kRewarded, message);
}

void ScriptedAdPlugin::CloseAd() {
    if (!onScreen_) return;
    // The kind is read from onScreen_, so the reset has to come after the post.
    Post(*onScreen_, kClosed);
    onScreen_.reset();
}

void ScriptedAdPlugin::ShowBanner(BannerSize size, AdPosition position, int marginY,
                                  const std::string& instanceName) {
    banners_[instanceName] = {size, position, marginY};
}

void ScriptedAdPlugin::Render(Engine& /*engine*/) {
    for (const AdKind kind : {AdKind::Interstitial, AdKind::RewardedVideo}) {
        Slot& slot = Of(kind);
        // A waiting load keeps its loading mark, so a later Render settles it once the answer
        // changes.
        if (!slot.loading || slot.answer == LoadAnswer::Waits) continue;
        slot.loading = false;
        if (slot.answer == LoadAnswer::Loads) {
            slot.ready = true;
            Post(kind, kLoaded);
        } else {
            Post(kind, kFailedToLoad, slot.failure);
        }
    }
    DeliverEvents();
}

}  // namespace platform
