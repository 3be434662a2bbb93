/*
 * Runs a row of pictures shown one at a time, with the preference store holding position,
 * ownership and choice. A press becomes a Move from the carousel rules, AfterMove takes over its
 * position and stores it, and the widgets are redrawn from `id` and the store. Subclasses supply
 * the keys through Keys() and may fill description labels. Start has to run first because it loads
 * `id`, and ShowLockAndPrice has to follow each write it is meant to show.
 */
#include "progression/ItemCarousel.h"

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"
#include "platform/render/Animator.h"
#include "platform/services/localization/Localization.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "savedstate/SPrefs.h"
#include "savedstate/Wallet.h"

namespace kelkka {

using savedstate::SPrefs;
namespace keys = savedstate::keys;

namespace {
// Short enough that every press restarts the slide at once.
constexpr float kSlideFade = 0.003f;
}  // namespace

void ItemCarousel::Reflect(platform::Reflector& r) {
    r.Field("itemIcons", itemIcons);
    r.Field("currentItemImage", currentItemImage);
    r.Field("prevItemImage", prevItemImage);
    r.Field("nextItemImage", nextItemImage);
    r.Field("CoinsTXT", CoinsTXT);
    r.Field("coinsTXT", coinsTXT);
    r.Field("currentAnimator", currentAnimator);
    r.Field("audioSource", audioSource);
    r.Field("okClip", okClip);
    r.Field("errorClip", errorClip);
    r.Field("CurentValue", CurentValue);
    r.Field("shopOffer", shopOffer);
    r.Field("lockIcon", lockIcon);
    r.Field("nextMen", nextMen);
    r.Field("itemsPrice", itemsPrice);
    r.Field("priceTag", priceTag);
    r.Field("buyButton", buyButton);
    r.Field("statusTXT", statusTXT);
    r.Field("offerPriceTXT", offerPriceTXT);
    r.Field("leftArrow", leftArrow);
    r.Field("rightArrow", rightArrow);
    r.Field("id", id);
    r.Field("canAnim", canAnim);
    r.Field("animaState", animaState);
    r.Operation("PrevCar", [this] { PrevCar(); });
    r.Operation("NextCar", [this] { NextCar(); });
    r.Operation("Buy", [this] { Buy(); });
    r.Operation("SelectCurrent", [this] { SelectCurrent(); });
    r.Operation("GetCoins", [this] { GetCoins(); });
}

void ItemCarousel::Start() {
    ShowCoins(coinsTXT);
    if (count() == 0) {
        platform::LogError(object().Path() + ": a carousel needs at least one picture in itemIcons");
        return;
    }
    // Clamped before the first ShowPicture, which indexes itemIcons unchecked: with 4 pictures a
    // stored 9 opens at 3.
    id = carousel::OpeningPosition(SPrefs::GetInt(Keys().position), count());
    ShowPicture(currentItemImage, id);
    RefreshDescriptions();
    // Two moves fill both neighbours; from the first item the left one cannot move.
    if (id == 0) {
        // The pair must end where it began. From 0 it goes to 1 and back; the other order would
        // stay at 0, then step to 1 and open on the wrong item. With a single picture neither call
        // moves.
        NextCar();
        PrevCar();
    } else {
        PrevCar();
        NextCar();
    }
    // Raised after the two filling moves, so with the default false they do not start a slide.
    canAnim = true;
    ShowLockAndPrice();
}

void ItemCarousel::PrevCar() {
    if (count() == 0) return;
    const carousel::Move move = carousel::MoveLeft(id, count());
    // The neighbours are worked out for move.id, the position after the move, not for the `id`
    // still held here.
    AfterMove(move, carousel::AfterLeftMove(move.id, count()), true);
}

void ItemCarousel::NextCar() {
    if (count() == 0) return;
    const carousel::Move move = carousel::MoveRight(id, count());
    AfterMove(move, carousel::AfterRightMove(move.id, count()), false);
}

void ItemCarousel::AfterMove(const carousel::Move& move, const carousel::Neighbours& neighbours,
                             bool leftward) {
    // A press at the end of the row skips only the slide and the sound. The redraw below still
    // runs, which also replaces a refusal phrase left by SelectCurrent.
    if (move.moved) {
        // Has to come before the redraw: the picture, the stored position, the descriptions and
        // the price all read `id`.
        id = move.id;
        if (canAnim) AnimationStep(leftward);
        Play(okClip);
    }
    ShowPicture(currentItemImage, id);
    ShowSide(prevItemImage, neighbours.left);
    ShowSide(nextItemImage, neighbours.right);
    SPrefs::SetInt(Keys().position, id);
    RefreshDescriptions();
    ShowLockAndPrice();
}

void ItemCarousel::Buy() {
    const std::optional<int> price = carousel::PriceOf(itemsPrice, id);
    const int coins = savedstate::Wallet::Balance();
    switch (carousel::DecideBuy(CurrentState(), coins, price)) {
        case carousel::BuyOutcome::AlreadyOwned: return;
        case carousel::BuyOutcome::NotForSale:
            platform::LogWarning(object().Path() + ": item " + std::to_string(id) + " has no price in itemsPrice");
            return;
        case carousel::BuyOutcome::NotEnoughCoins:
            // Reading *price here and in the debit relies on DecideBuy giving NotEnoughCoins or
            // Bought only when a price exists.
            if (offerPriceTXT) offerPriceTXT->text = std::to_string(*price);
            if (shopOffer) shopOffer->SetActive(true);
            return;
        case carousel::BuyOutcome::Bought: break;
    }
    savedstate::SPrefsTransaction purchase;  // the coins and the item change together
    // A refused debit leaves before the ownership write and the Commit, so the item stays locked.
    if (!savedstate::Wallet::Debit(*price)) return;
    SPrefs::SetInt(Keys().ownership(id), carousel::kOwned);
    purchase.Commit();
    // Reads ownership back from the store, so it follows the write. Buying leaves the chosen key
    // alone; only SelectCurrent sets it.
    ShowLockAndPrice();
    ShowCoins(coinsTXT);
}

void ItemCarousel::SelectCurrent() {
    if (!carousel::CanChoose(CurrentState())) {
        // The refusal takes the price's place until the next move.
        if (statusTXT) statusTXT->text = platform::Localization::Instance().Get(carousel::kLockedChoosePhrase);
        // Hidden only when there is a status line to take its place; without one the price stays
        // up.
        if (statusTXT && priceTag) priceTag->SetActive(false);
        Play(errorClip);
        return;
    }
    object().SetActive(false);
    if (nextMen) nextMen->SetActive(true);
    SPrefs::SetInt(Keys().chosen, id);
    ShowLockAndPrice();
}

// Fills CoinsTXT, while Start and Buy fill coinsTXT: two separate labels whose names differ only
// in the first letter's case.
void ItemCarousel::GetCoins() { ShowCoins(CoinsTXT); }

int ItemCarousel::CurrentState() const { return SPrefs::GetInt(Keys().ownership(id)); }

void ItemCarousel::ShowCoins(platform::Text* label) const {
    if (label) label->text = std::to_string(savedstate::Wallet::Balance());
}

// The item must lie within 0 to count() - 1, as there is no range check.
void ItemCarousel::ShowPicture(platform::Image* image, int item) const {
    if (image) image->sprite = itemIcons[static_cast<size_t>(item)];
}

void ItemCarousel::ShowSide(platform::Image* image, const carousel::Side& side) const {
    if (!image) return;
    switch (side.tint) {
        case carousel::Tint::Keep: break;
        case carousel::Tint::Opaque: image->color = glm::vec4(1.0f); break;
        case carousel::Tint::Clear: image->color = glm::vec4(0.0f); break;
    }
    // The tint is applied whether or not there is a picture, and Keep leaves the colour set by an
    // earlier move.
    if (side.picture) {
        ShowPicture(image, *side.picture);
    } else {
        image->sprite = nullptr;
    }
}

void ItemCarousel::ShowLockAndPrice() {
    // The status is worked out afresh from the store on each call, so nothing here can lag behind
    // a purchase or a choice once written.
    const carousel::ItemStatus status = carousel::StatusOf(CurrentState(), id, SPrefs::GetInt(Keys().chosen));
    const bool locked = status == carousel::ItemStatus::Locked;
    if (lockIcon) lockIcon->SetActive(locked);
    if (CurentValue) CurentValue->text = carousel::PriceText(itemsPrice, id);
    if (priceTag) priceTag->SetActive(locked);
    if (buyButton) buyButton->SetActive(locked);
    if (statusTXT) {
        const std::string_view phrase = carousel::StatusPhrase(status);
        statusTXT->text = phrase.empty() ? std::string() : platform::Localization::Instance().Get(phrase);
    }
    const carousel::Arrows arrows = carousel::ArrowsAt(id, count());
    if (leftArrow) leftArrow->interactable = arrows.left;
    if (rightArrow) rightArrow->interactable = arrows.right;
}

void ItemCarousel::AnimationStep(bool leftward) {
    // The name comes from the flag before it flips. Starting at false, a left move plays
    // "NextFromLeft" and the following right move plays "Prev", so two moves in a row never ask
    // for the same state.
    const bool old = animaState;
    animaState = !old;
    if (currentAnimator) currentAnimator->CrossFade(carousel::SlideStateFrom(old, leftward), kSlideFade);
}

void ItemCarousel::Play(const std::shared_ptr<platform::AudioClip>& clip) {
    if (audioSource && clip) audioSource->PlayOneShot(clip);
}

}  // namespace kelkka
