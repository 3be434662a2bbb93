/*
 * Pure decisions for the selection rows: the answers depend on the arguments alone, with no store
 * or scene involved. ChosenByPress names the item whose state DecidePress should get first.
 */
#include "progression/SelectionRules.h"

namespace kelkka::selection {

// Strict: exactly 100 is not at the centre. Pass a magnitude, since a negative distance would
// pass.
bool AtCentre(float distance) { return distance < kCentreReach; }

RowTraits TraitsOf(ItemType family) {
    switch (family) {
        case ItemType::Car: return {std::nullopt, false, true, true};
        case ItemType::Level: return {0, true, false, false};
        case ItemType::Gear: break;
    }
    return {2, true, false, false};
}

Press DecidePress(int chosenState, int pressedState, int coins, std::optional<int> price) {
    // Tested before the price, so a choice costs nothing.
    if (carousel::CanChoose(chosenState)) return Press::Choose;
    switch (carousel::DecideBuy(pressedState, coins, price)) {
        case carousel::BuyOutcome::AlreadyOwned: return Press::AlreadyOwned;
        case carousel::BuyOutcome::NotForSale: return Press::NotForSale;
        case carousel::BuyOutcome::NotEnoughCoins: return Press::NotEnoughCoins;
        case carousel::BuyOutcome::Bought: break;
    }
    return Press::Buy;
}

int ChosenByPress(ItemType family, int current, int pressed) {
    return TraitsOf(family).buyChoosesPressedCard ? pressed : current;
}

}  // namespace kelkka::selection
