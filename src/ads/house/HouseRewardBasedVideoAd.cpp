#include "ads/house/HouseRewardBasedVideoAd.h"

#include "ads/house/HouseAdPlugin.h"
#include "ads/plugin/AdPlugin.h"
#include "platform/core/Engine.h"

namespace platform {

void HouseRewardBasedVideoAd::LoadAd(const AdRequest& /*request*/, const std::string& unitId) {
    // One video at a time: a load while one is on its way joins it.
    if (pending_) return;
    pending_ =
        Pending{engine_.time().unscaledTime() + HouseAdPlugin::kLoadSeconds, IsAdUnitId(unitId)};
}

void HouseRewardBasedVideoAd::Render(Engine& engine) {
    if (pending_ && engine.time().unscaledTime() >= pending_->doneAt) {
        if (pending_->loads) {
            Post({EventKind::Loaded, {}, {}});
        } else {
            Post({EventKind::FailedToLoad, std::string(HouseAdPlugin::kInvalidUnit), {}});
        }
        pending_.reset();
    }
    DeliverEvents();
}

}  // namespace platform
