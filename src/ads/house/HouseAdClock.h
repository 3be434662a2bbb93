// The countdown of a house advert on screen, in real seconds (the race may stand still at
// time scale 0 behind it). A rewarded video pays when its countdown runs out and may be
// closed at any time, giving up the reward; an interstitial can be closed once its
// countdown has run out.
#pragma once

#include <string>

#include "ads/plugin/AdPlugin.h"

namespace platform {

class HouseAdClock {
public:
    HouseAdClock(AdKind kind, double seconds) : kind_(kind), left_(seconds) {}

    // True the one time the countdown runs out.
    bool Advance(double seconds);
    bool ranOut() const { return left_ <= 0.0; }
    bool closable() const { return kind_ == AdKind::RewardedVideo || ranOut(); }
    // The countdown label: whole seconds left, rounded up.
    std::string Label() const;

private:
    AdKind kind_;
    double left_;
};

}  // namespace platform
