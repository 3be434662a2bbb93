// The rules of the item carousels, free of the engine: which keys a family keeps its state
// under, where a move lands, what the neighbour pictures show, whether a purchase or a
// choice goes through, and where the description labels' texts come from. ItemSelect and
// ShopController both follow them.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "savedstate/SavedKeys.h"

namespace kelkka {

// The families of ItemSelect.
enum class ItemType { Level = 0, Car = 1, Gear = 2 };
// The one family of ShopController.
enum class ItemTyyppi { Item = 0 };

namespace carousel {

inline constexpr int kOwned = 3;  // every other stored state means not owned

bool IsOwned(int state);

struct FamilyKeys {
    std::string_view position;          // where the carousel stands
    savedstate::NumberedKey ownership;  // state of item n
    std::string_view chosen;            // the item the player chose
};
FamilyKeys KeysOf(ItemType family);
FamilyKeys KeysOf(ItemTyyppi family);

// A stored position outside the carousel (items removed from a menu, a damaged entry)
// opens at the nearest end rather than reading past the pictures.
int OpeningPosition(int stored, int count);

struct Move {
    int id;      // the position after the move
    bool moved;  // false at the end of the row: no animation, no sound
};
Move MoveLeft(int id, int count);
Move MoveRight(int id, int count);

// What one neighbour picture shows after a move.
enum class Tint { Keep, Opaque, Clear };  // leave the colour, opaque white, (0, 0, 0, 0)
struct Side {
    std::optional<int> picture;  // the item whose picture it shows; none: no picture
    Tint tint = Tint::Keep;
};
struct Neighbours {
    Side left, right;
};
// A neighbour past either end (a one-item carousel included) shows nothing.
Neighbours AfterLeftMove(int id, int count);
Neighbours AfterRightMove(int id, int count);

// The slide animation's state for a move: "Next" when the alternating flag was false,
// "Prev" when it was true. The caller inverts the flag.
std::string_view SlideState(bool animaState);
// The same state for a move to the left, whose new item slides in from the left:
// "NextFromLeft" or "PrevFromLeft". A move to the right uses SlideState's own names.
std::string SlideStateFrom(bool animaState, bool fromLeft);

// The price of an item; none when the scene lists no price for it (not for sale).
std::optional<int> PriceOf(std::span<const int> prices, int id);
std::string PriceText(std::span<const int> prices, int id);

enum class BuyOutcome { AlreadyOwned, NotEnoughCoins, Bought, NotForSale };
BuyOutcome DecideBuy(int state, int coins, std::optional<int> price);

bool CanChoose(int state);

// What the carousel says about the item in front: a locked item shows its price and Buy, an
// owned one says so, and the one the player rides with (or wears) says it is chosen.
enum class ItemStatus { Locked, Owned, Chosen };
ItemStatus StatusOf(int state, int id, int chosen);
// The phrase of the status line: none for a locked item, whose price speaks for it.
std::string_view StatusPhrase(ItemStatus status);
// The phrase said when Choose is pressed on an item not yet bought.
inline constexpr std::string_view kLockedChoosePhrase = "BuyToChoose";

// Whether each arrow can move: none past either end.
struct Arrows {
    bool left, right;
};
Arrows ArrowsAt(int id, int count);

// A description label of a family: the tag it is found by, which of ItemSelect's arrays
// holds its source label, and whether the source's phrase is localised (courses, sleds)
// or its text copied unchanged (gear).
enum class DescriptionSource { Level, Trail, Sled, Driver };
struct DescriptionLabel {
    std::string_view tag;
    DescriptionSource source;
    bool localised;
};
std::span<const DescriptionLabel> DescriptionLabels(ItemType family);

// The text a description label receives from its source label: the phrase's text in the
// current language, or for gear the source's text as it reads in the current language
// (its phrase's text when it follows one, else its text unchanged). `phrase` is the
// source's localised-text phrase, empty when it has none.
std::string DescriptionText(const DescriptionLabel& label, std::string_view phrase,
                            std::string_view sourceText);

}  // namespace carousel
}  // namespace kelkka
