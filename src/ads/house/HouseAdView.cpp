/*
 * Shows a countdown handed in by HouseAdPlugin and tells the plugin when the view goes away.
 */
#include "ads/house/HouseAdView.h"

#include "ads/house/HouseAdClock.h"
#include "ads/house/HouseAdPlugin.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform {

void HouseAdView::Reflect(Reflector& r) {
    r.Field("frame", frame);
    r.Field("countdown", countdown);
    r.Field("closeButton", closeButton);
    r.Operation("Close", [this] { Close(); });
}

void HouseAdView::OnDestroy() {
    // Reported here rather than in Close, so that destruction by other means also reaches the
    // plugin.
    if (auto* plugin = engine().GetSystem<HouseAdPlugin>()) plugin->ViewGone(*this);
}

void HouseAdView::Close() { Destroy(object()); }

void HouseAdView::ShowClock(const HouseAdClock& clock) {
    if (countdown) countdown->text = clock.Label();
    // A rewarded video has its button from the start; an interstitial gets it when the countdown
    // ends.
    if (closeButton) closeButton->SetActive(clock.closable());
}

}  // namespace platform
