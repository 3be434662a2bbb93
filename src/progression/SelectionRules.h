// The rules of the selection rows, free of the engine: how the sled, course and gear rows
// differ, when a card is the current one, and what a press of a card's buy button does.
// The rows keep the carousels' keys and ownership rule (CarouselRules.h).
#pragma once

#include <optional>

#include "progression/CarouselRules.h"

namespace kelkka::selection {

// A card closer than this to the row's centre (canvas units) makes its item the current one.
inline constexpr float kCentreReach = 100.0f;
bool AtCentre(float distance);

// What sets the three rows apart.
struct RowTraits {
    std::optional<int> ownedFromStart;  // written as owned at every start
    bool pricesAtStart;                 // fills the cards' price labels at start
    bool coinsAtStart;                  // shows the balance at start (the others every frame)
    bool buyChoosesPressedCard;         // an owned current item stores the pressed card's number
};
RowTraits TraitsOf(ItemType family);

enum class Press { Choose, Buy, NotEnoughCoins, AlreadyOwned, NotForSale };
// A press of the buy button of a card: choosing wins when the item the press would store
// (ChosenByPress) is owned; otherwise the pressed card is bought as the carousels buy. So no
// press ever chooses an item the player does not own, whichever card is at the centre.
Press DecidePress(int chosenState, int pressedState, int coins, std::optional<int> price);

// The item a choice through the buy button stores.
int ChosenByPress(ItemType family, int current, int pressed);

}  // namespace kelkka::selection
