#include "race/RunSummary.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/ui/Text.h"
#include "race/GameManager.h"

namespace kelkka {

std::string DistanceLine(float metres) {
    return "Distance " + std::to_string(static_cast<long long>(std::floor(std::max(0.0f, metres)))) + " m";
}

std::string CoinsLine(int coins) { return "Coins " + std::to_string(coins); }

void RunSummary::Reflect(platform::Reflector& r) {
    r.Field("distanceText", distanceText);
    r.Field("coinsText", coinsText);
}

void RunSummary::OnEnable() {
    const auto* gm = FindObjectOfType<GameManager>();
    if (!gm) return;
    if (distanceText) distanceText->text = DistanceLine(gm->DistanceTemp);
    if (coinsText) coinsText->text = CoinsLine(gm->LevelCoins);
}

}  // namespace kelkka
