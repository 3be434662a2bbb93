// The garage's price and level rules, free of the engine: what one step up or down does to a
// kind's stored level, highest level and the coin balance, and the texts of its labels.
// Every upgrade kind uses the same rules with its own price table; the table's length is
// the kind's number of levels.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kelkka {

// What the store holds for one kind of one sled, and the balance.
struct UpgradeLevels {
    int level = 0;
    int highest = 0;
    int coins = 0;
    bool operator==(const UpgradeLevels&) const = default;
};

enum class UpgradeMove {
    Nothing,  // at the top (up) or at level 0 (down): no sound, nothing stored
    Paid,     // a level never bought before, paid for
    Free,     // a level bought before, or a step down
    Refused,  // a new level the balance does not cover
};

struct UpgradeStep {
    UpgradeMove move = UpgradeMove::Nothing;
    UpgradeLevels after;                    // what to store (unchanged unless Paid or Free)
    std::optional<std::string> priceLabel;  // the price label's new text; none: leave it
    int cost = 0;                           // Refused: the price the balance does not cover
};

// "500": the figure alone, as the garage's price column is headed by the coin it counts.
std::string PriceText(int price);
// "Level 3 / 9".
std::string LevelLabel(std::string_view levelPhrase, int level, int levelCount);
// The price label when the screen opens: the next price when the next level is a new one,
// blank when a level below the top was bought already, else the max phrase.
std::string StartPriceLabel(int level, int highest, std::span<const int> prices,
                            std::string_view maksimi);
// The fuel row has no highest level: the next price, or the max phrase at the top.
std::string FuelPriceLabel(int level, std::span<const int> prices, std::string_view maksimi);

UpgradeStep StepUp(const UpgradeLevels& now, std::span<const int> prices,
                   std::string_view maksimi);
// Down is free and gives nothing back; the highest level stays.
UpgradeStep StepDown(const UpgradeLevels& now, std::span<const int> prices,
                     std::string_view maksimi);

}  // namespace kelkka
