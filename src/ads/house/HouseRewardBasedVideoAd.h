// The advert network's rewarded-video interface for windowed play on the desktop, where no
// network is reachable: a load is answered after the house plugin's short delay, loaded for
// a unit id in the network's form and failed otherwise. Nothing here is ever shown.
#pragma once

#include <optional>
#include <string>

#include "ads/plugin/RewardBasedVideoAd.h"

namespace platform {

class Engine;

class HouseRewardBasedVideoAd : public RewardBasedVideoAd {
public:
    explicit HouseRewardBasedVideoAd(Engine& engine) : engine_(engine) {}

    void LoadAd(const AdRequest& request, const std::string& unitId) override;
    void Render(Engine& engine) override;

private:
    struct Pending {
        double doneAt;
        bool loads;
    };
    Engine& engine_;
    std::optional<Pending> pending_;
};

}  // namespace platform
