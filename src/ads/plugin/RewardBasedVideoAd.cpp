/*
 * Turns the single event stream into calls on a listener's separate handlers, and gives the
 * scripted service its load and render steps.
 */
#include "ads/plugin/RewardBasedVideoAd.h"

namespace platform {

AdSubscription RewardBasedVideoAd::Listen(Handlers handlers) {
    // The handlers move into the closure the channel keeps, so they live as long as the
    // subscription. Each event reaches at most one of them, and an empty one is skipped, since
    // calling an empty std::function throws.
    return events_.Subscribe([h = std::move(handlers)](const Event& e) {
        const auto call = [](const std::function<void()>& f) {
            if (f) f();
        };
        switch (e.kind) {
            case EventKind::Loaded:
                call(h.loaded);
                break;
            case EventKind::FailedToLoad:
                if (h.failedToLoad) h.failedToLoad(e.message);
                break;
            case EventKind::Opening:
                call(h.opening);
                break;
            case EventKind::Started:
                call(h.started);
                break;
            case EventKind::Rewarded:
                if (h.rewarded) h.rewarded(e.reward);
                break;
            case EventKind::Closed:
                call(h.closed);
                break;
            case EventKind::LeftApplication:
                call(h.leftApplication);
                break;
        }
    });
}

// Posts nothing, so the load has no outcome until Raise supplies one.
void ScriptedRewardBasedVideoAd::LoadAd(const AdRequest& /*request*/, const std::string& unitId) {
    unitIds_.push_back(unitId);
}

void ScriptedRewardBasedVideoAd::Render(Engine& /*engine*/) { DeliverEvents(); }

}  // namespace platform
