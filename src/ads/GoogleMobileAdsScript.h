// A log-only listener on the advert network's own rewarded-video interface: it asks for a
// video of its own unit (a setting) and writes every event to the log. It grants nothing.
#pragma once

#include "ads/plugin/AdChannel.h"
#include "platform/core/Component.h"

namespace ads {

class GoogleMobileAdsScript : public platform::Component {
public:
    void Start() override;

private:
    platform::AdSubscription events_;
};

}  // namespace ads
