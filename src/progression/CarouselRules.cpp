/*
 * Holds the decisions shared by the carousels and cards: which saved keys a family uses, where a
 * move ends, what the neighbour pictures show, and whether an item can be bought or chosen. The
 * functions take saved values as arguments and return results without storing anything, so callers
 * must read the state first and write back purchases and choices themselves.
 */
#include "progression/CarouselRules.h"

#include <algorithm>
#include <array>

#include "platform/services/localization/Localization.h"

namespace kelkka::carousel {

namespace keys = savedstate::keys;

// Only the exact value kOwned counts as owned; any other saved number reads as locked.
bool IsOwned(int state) { return state == kOwned; }

FamilyKeys KeysOf(ItemType family) {
    switch (family) {
        case ItemType::Level: return {keys::LevelID, keys::Level, keys::SelectedLevel};
        case ItemType::Car: return {keys::CarID, keys::Car, keys::SelectedCar};
        // Gear leaves the switch for the return below, so a value outside the enum gets the gear
        // keys too.
        case ItemType::Gear: break;
    }
    return {keys::GearID, keys::Gear, keys::SelectedGear};
}

// The overload is chosen by the argument's type alone; every value of it shares one set of keys.
FamilyKeys KeysOf(ItemTyyppi /*family*/) { return {keys::ItemID, keys::Item, keys::SelectedItem}; }

int OpeningPosition(int stored, int count) {
    // An empty carousel must leave first, as the clamp's upper bound would be -1, below its lower
    // one. With count 4, a stored 9 opens at 3 and -2 at 0.
    if (count <= 0) return 0;
    return std::clamp(stored, 0, count - 1);
}

Move MoveLeft(int id, int /*count*/) {
    if (id > 0) return {id - 1, true};
    return {id, false};
}

Move MoveRight(int id, int count) {
    // With count 4, id 2 moves to 3, while id 3 stays and reports false.
    if (id < count - 1) return {id + 1, true};
    return {id, false};
}

namespace {
std::optional<int> Inside(int index, int count) {
    if (index < 0 || index >= count) return std::nullopt;
    return index;
}

// A neighbour that falls outside shows nothing at all.
Side Showing(int index, int count, Tint tint) {
    const std::optional<int> picture = Inside(index, count);
    return {picture, picture ? tint : Tint::Clear};
}
}  // namespace

// Leaving an end restores the picture that end had cleared: a left move brightens the right
// picture, a right move the left one.
Neighbours AfterLeftMove(int id, int count) {
    // `id` is the position after the move. Going from 3 to 2 with count 4 keeps the left tint for
    // picture 1 and makes picture 3 on the right opaque.
    Neighbours n;
    if (id == 0) {
        n.left = {std::nullopt, Tint::Clear};
        n.right = Showing(id + 1, count, Tint::Keep);
    } else {
        n.left = Showing(id - 1, count, Tint::Keep);
        n.right = Showing(id + 1, count, Tint::Opaque);
    }
    return n;
}

Neighbours AfterRightMove(int id, int count) {
    Neighbours n;
    // Mirrors the left move: going from 0 to 1 with count 4 makes picture 0 on the left opaque and
    // keeps the right tint for picture 2.
    if (id < count - 1) {
        n.left = Showing(id - 1, count, Tint::Opaque);
        n.right = Showing(id + 1, count, Tint::Keep);
    } else {
        n.left = Showing(id - 1, count, Tint::Keep);
        n.right = {std::nullopt, Tint::Clear};
    }
    return n;
}

std::string_view SlideState(bool animaState) { return animaState ? "Prev" : "Next"; }

std::string SlideStateFrom(bool animaState, bool fromLeft) {
    return std::string(SlideState(animaState)) + (fromLeft ? "FromLeft" : "");
}

std::optional<int> PriceOf(std::span<const int> prices, int id) {
    // The negative test comes before the cast, which would turn -1 into a huge unsigned number.
    if (id < 0 || static_cast<size_t>(id) >= prices.size()) return std::nullopt;
    return prices[static_cast<size_t>(id)];
}

std::string PriceText(std::span<const int> prices, int id) {
    const std::optional<int> price = PriceOf(prices, id);
    return price ? std::to_string(*price) : std::string();
}

BuyOutcome DecideBuy(int state, int coins, std::optional<int> price) {
    // The order decides the answer: an owned item reports AlreadyOwned even without a price or
    // enough coins. Coins equal to the price are enough, so 100 buys at 100 and 99 does not.
    if (IsOwned(state)) return BuyOutcome::AlreadyOwned;
    if (!price) return BuyOutcome::NotForSale;
    if (coins < *price) return BuyOutcome::NotEnoughCoins;
    return BuyOutcome::Bought;
}

bool CanChoose(int state) { return IsOwned(state); }

ItemStatus StatusOf(int state, int id, int chosen) {
    // Ownership is tested first, so a saved choice that points at an unowned item still shows as
    // locked.
    if (!IsOwned(state)) return ItemStatus::Locked;
    return id == chosen ? ItemStatus::Chosen : ItemStatus::Owned;
}

std::string_view StatusPhrase(ItemStatus status) {
    switch (status) {
        case ItemStatus::Owned: return "Owned";
        case ItemStatus::Chosen: return "Chosen";
        case ItemStatus::Locked: break;
    }
    return {};
}

// Uses the same limits as MoveLeft and MoveRight, so an arrow is on exactly when its move would
// succeed; a single item has neither.
Arrows ArrowsAt(int id, int count) { return {id > 0, id < count - 1}; }

std::span<const DescriptionLabel> DescriptionLabels(ItemType family) {
    // The tables are static because the returned span only points at them and must outlive the
    // call.
    static constexpr std::array<DescriptionLabel, 2> courses = {{
        {"LevelDesc", DescriptionSource::Level, true},
        {"TrailDesc", DescriptionSource::Trail, true},
    }};
    static constexpr std::array<DescriptionLabel, 1> sleds = {{{"SledDesc", DescriptionSource::Sled, true}}};
    static constexpr std::array<DescriptionLabel, 1> gear = {{{"DriverDesc", DescriptionSource::Driver, false}}};
    switch (family) {
        case ItemType::Level: return courses;
        case ItemType::Car: return sleds;
        case ItemType::Gear: break;
    }
    return gear;
}

std::string DescriptionText(const DescriptionLabel& label, std::string_view phrase,
                            std::string_view sourceText) {
    // A gear label that follows the language shows its phrase's text; reading it from the
    // phrase rather than the label keeps it right before the label's first refresh.
    if (label.localised || !phrase.empty()) return platform::Localization::Instance().Get(phrase);
    return std::string(sourceText);
}

}  // namespace kelkka::carousel
