// The root of a house advert on screen (data/templates/HouseAd.json, HouseBanner.json): the
// parts the house plugin fills in, and the close button's operation. When it goes, however
// it goes, the plugin hears of it.
#pragma once

#include "platform/core/Component.h"

namespace platform {

class HouseAdClock;
class RectTransform;
class Text;

class HouseAdView : public Component {
public:
    // The part the plugin places (a banner's strip); optional.
    platform::Handle<RectTransform> frame;
    platform::Handle<Text> countdown;
    platform::Handle<Object> closeButton;

    void Reflect(Reflector& r) override;
    void OnDestroy() override;

    // Takes the advert off the screen (at the end of the frame).
    void Close();
    void ShowClock(const HouseAdClock& clock);
};

}  // namespace platform
