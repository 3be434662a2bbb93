// The garage's price and level rules on their own: steps up and down, and the label texts.
#include <gtest/gtest.h>

#include <vector>

#include "progression/UpgradeRules.h"

namespace {

using kelkka::UpgradeLevels;
using kelkka::UpgradeMove;

// Checks the pure functions that decide what a press on a garage button does and which text the
// labels show, with no game or stored values involved. A step takes the level in use, the highest
// level bought and the coins, and returns the kind of move, the new three values, a label change
// and a cost. The entry at index n is the price of going from level n to n + 1, so the table's
// size is also the top level.
const std::vector<int> kPrices = {500, 800, 1200, 2000};  // four levels
constexpr const char* kMax = "MAX";

struct UpCase {
    const char* what;
    UpgradeLevels now;
    UpgradeMove move;
    UpgradeLevels after;
    // No value means the label on screen is left as it is, which differs from an empty string,
    // which blanks it.
    std::optional<std::string> priceLabel;
    // Rows that leave this out still assert a cost of 0, so only a refused step may report one.
    int cost = 0;  // what the prompt for too few coins asks
};

TEST(UpgradeRulesTest, StepUp) {
    const UpCase cases[] = {
        {"new level paid", {0, 0, 1000}, UpgradeMove::Paid, {1, 1, 500}, "800"},
        {"exact balance pays", {1, 1, 800}, UpgradeMove::Paid, {2, 2, 0}, "1200"},
        {"last level paid shows max", {3, 3, 5000}, UpgradeMove::Paid, {4, 4, 3000}, kMax},
        {"balance short", {1, 1, 799}, UpgradeMove::Refused, {1, 1, 799}, std::nullopt, 800},
        {"balance short of a level 0", {0, 0, 0}, UpgradeMove::Refused, {0, 0, 0}, std::nullopt, 500},
        {"free below highest keeps label", {1, 3, 0}, UpgradeMove::Free, {2, 3, 0}, std::nullopt},
        {"free up to highest shows next", {2, 3, 0}, UpgradeMove::Free, {3, 3, 0}, "2000"},
        {"free up to the top shows max", {3, 4, 0}, UpgradeMove::Free, {4, 4, 0}, kMax},
        {"free even when rich", {0, 2, 99999}, UpgradeMove::Free, {1, 2, 99999}, std::nullopt},
        {"at the top nothing", {4, 4, 99999}, UpgradeMove::Nothing, {4, 4, 99999}, std::nullopt},
        {"past the top nothing", {5, 5, 99999}, UpgradeMove::Nothing, {5, 5, 99999}, std::nullopt},
    };
    for (const UpCase& c : cases) {
        // In the second row, level 1 costs 800 to leave: the balance of 800 drops to 0, level and
        // highest become 2, and the label shows the following price, 1200.
        const kelkka::UpgradeStep step = kelkka::StepUp(c.now, kPrices, kMax);
        EXPECT_EQ(step.move, c.move) << c.what;
        EXPECT_EQ(step.after, c.after) << c.what;
        EXPECT_EQ(step.priceLabel, c.priceLabel) << c.what;
        EXPECT_EQ(step.cost, c.cost) << c.what;
    }
}

TEST(UpgradeRulesTest, StepDownIsFreeAndBlanksThePrice) {
    const kelkka::UpgradeStep down = kelkka::StepDown({3, 3, 10}, kPrices, kMax);
    EXPECT_EQ(down.move, UpgradeMove::Free);
    EXPECT_EQ(down.after, (UpgradeLevels{2, 3, 10}));
    // An empty optional would not equal this empty string, so the label must really be blanked.
    EXPECT_EQ(down.priceLabel, "");
    const kelkka::UpgradeStep atZero = kelkka::StepDown({0, 2, 10}, kPrices, kMax);
    EXPECT_EQ(atZero.move, UpgradeMove::Nothing);
    EXPECT_EQ(atZero.after, (UpgradeLevels{0, 2, 10}));
    EXPECT_FALSE(atZero.priceLabel);
}

TEST(UpgradeRulesTest, LabelsOnOpening) {
    struct Case {
        int level, highest;
        const char* price;
    };
    const Case cases[] = {
        {0, 0, "500"},  // the next level is new
        {2, 2, "1200"},
        {1, 3, kMax},     // bought above but not at the top: neither a price nor blank
        {1, 4, ""},       // everything bought: going up is free
        {4, 4, kMax},
    };
    for (const Case& c : cases) {
        // The arguments are level, then highest bought; equal values below the top give the price
        // at that index.
        EXPECT_EQ(kelkka::StartPriceLabel(c.level, c.highest, kPrices, kMax), c.price)
            << c.level << "/" << c.highest;
    }
    EXPECT_EQ(kelkka::FuelPriceLabel(0, kPrices, kMax), "500");
    EXPECT_EQ(kelkka::FuelPriceLabel(4, kPrices, kMax), kMax);
    EXPECT_EQ(kelkka::LevelLabel("Taso", 3, 9), "Taso 3 / 9");
}

}  // namespace
