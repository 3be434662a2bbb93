/*
 * Works out one garage step as a value: the caller passes the stored levels, the balance and a
 * price table, and stores what comes back, so no state is kept here. A level is also the index of
 * the next price: prices[level] buys level + 1, and a level equal to the table's length is the
 * top. The label functions and both steps rely on that reading.
 */
#include "progression/UpgradeRules.h"

#include <algorithm>

namespace kelkka {

namespace {
int Count(std::span<const int> prices) { return static_cast<int>(prices.size()); }

// The next price while a level above remains, else the max phrase.
std::string NextPriceOrMax(int level, std::span<const int> prices, std::string_view maksimi) {
    if (level >= 0 && level < Count(prices)) return PriceText(prices[static_cast<size_t>(level)]);
    return std::string(maksimi);
}
}  // namespace

std::string PriceText(int price) { return std::to_string(price); }

std::string LevelLabel(std::string_view levelPhrase, int level, int levelCount) {
    return std::string(levelPhrase) + " " + std::to_string(level) + " / " +
           std::to_string(levelCount);
}

std::string StartPriceLabel(int level, int highest, std::span<const int> prices,
                            std::string_view maksimi) {
    const int count = Count(prices);
    if (highest < count && level == highest) return NextPriceOrMax(level, prices, maksimi);
    if (highest == count && level < count) return "";
    return std::string(maksimi);
}

std::string FuelPriceLabel(int level, std::span<const int> prices, std::string_view maksimi) {
    return NextPriceOrMax(level, prices, maksimi);
}

// With prices {100, 200}, level 0, highest 0 and 150 coins, the step is Paid: 50 coins, level 1,
// highest 1 and the label "200".
UpgradeStep StepUp(const UpgradeLevels& now, std::span<const int> prices,
                   std::string_view maksimi) {
    UpgradeStep step{.after = now};
    const int count = Count(prices);
    if (now.level >= count) return step;
    // A negative stored level (bad data) must not index before the table.
    const int price = prices[static_cast<size_t>(std::max(now.level, 0))];
    const int next = now.level + 1;
    if (now.coins >= price && now.highest == now.level) {
        step.move = UpgradeMove::Paid;
        step.after.coins = now.coins - price;
        step.after.level = next;
        step.after.highest = std::max(now.highest, next);
        step.priceLabel = NextPriceOrMax(next, prices, maksimi);
    } else if (next < now.highest) {
        // A bought level still lies above next, so there is no price to show and the label is left
        // alone.
        step.move = UpgradeMove::Free;
        step.after.level = next;
    } else if (next == now.highest) {
        // Back at the highest bought level, the one above it is for sale, so its price returns.
        step.move = UpgradeMove::Free;
        step.after.level = next;
        step.priceLabel = NextPriceOrMax(next, prices, maksimi);
    } else {
        step.move = UpgradeMove::Refused;
        step.cost = price;
    }
    return step;
}

UpgradeStep StepDown(const UpgradeLevels& now, std::span<const int> prices,
                     std::string_view maksimi) {
    UpgradeStep step{.after = now};
    if (now.level <= 0) return step;
    step.move = UpgradeMove::Free;
    step.after.level = now.level - 1;
    // The level just left costs nothing to regain, so the price is blanked; the max phrase remains
    // for a stored level beyond the table's end.
    step.priceLabel = step.after.level < Count(prices) ? "" : std::string(maksimi);
    return step;
}

}  // namespace kelkka
