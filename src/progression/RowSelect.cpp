/*
 * Runs a row of item cards over the saved ownership and choice keys of one item family, which the
 * derived class names through Family. Start brings locks and labels in line with the store. A
 * press on a card goes through the selection rules, which end in a choice, a purchase, the shop or
 * nothing. Ownership is read from the store each time it is needed, so no copy has to be kept in
 * step.
 */
#include "progression/RowSelect.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"
#include "platform/ui/Text.h"
#include "savedstate/SPrefs.h"
#include "savedstate/Wallet.h"

namespace kelkka {

using savedstate::SPrefs;
namespace keys = savedstate::keys;

namespace {
// Null for a number outside the list, so a row with fewer labels or locks than cards skips the
// absent ones.
template <class T>
T* At(const std::vector<platform::Handle<T>>& list, int index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<size_t>(index)];
}
}  // namespace

void RowSelect::ReflectRow(platform::Reflector& r, std::string_view textsName) {
    r.Field("id", id);
    r.Field("CoinsTXT", CoinsTXT);
    r.Field("priceList", priceList);
    r.Field(textsName, PriceTexts());
    r.Field("locks", locks);
    r.Field("shop", shop);
    r.Field("nextMenu", nextMenu);
    r.Field("currentMenu", currentMenu);
    r.Operation("Buy", [this](int num) { Buy(num); });
    r.Operation("Select", [this] { Select(); });
}

void RowSelect::Start() {
    const selection::RowTraits traits = selection::TraitsOf(Family());
    // Must come before the loop: the item owned from the start is written first, so its lock is
    // already hidden in the same pass.
    if (traits.ownedFromStart) {
        SPrefs::SetInt(carousel::KeysOf(Family()).ownership(*traits.ownedFromStart), carousel::kOwned);
    }
    for (int i = 0; i < static_cast<int>(locks.size()); ++i) {
        platform::Object* lock = At(locks, i);
        if (lock && carousel::IsOwned(StateOf(i))) lock->SetActive(false);
        if (!traits.pricesAtStart) continue;
        if (platform::Text* label = At(PriceTexts(), i)) label->text = carousel::PriceText(priceList, i);
    }
    if (traits.coinsAtStart) ShowCoins();
}

void RowSelect::Buy(int num) {
    const std::optional<int> price = carousel::PriceOf(priceList, num);
    const int coins = savedstate::Wallet::Balance();
    // With item 1 current and card 3 pressed, the car row gets 3 here and the other rows get 1.
    // That item's ownership decides whether the press is a choice.
    const int chosen = selection::ChosenByPress(Family(), id, num);
    switch (selection::DecidePress(StateOf(chosen), StateOf(num), coins, price)) {
        case selection::Press::Choose: Choose(chosen); return;
        // Paid for once: a second press on a bought card that is not the current one does nothing.
        case selection::Press::AlreadyOwned: return;
        case selection::Press::NotForSale:
            platform::LogWarning(object().Path() + ": item " + std::to_string(num) + " has no price in priceList");
            return;
        case selection::Press::NotEnoughCoins:
            if (shop) shop->SetActive(true);
            return;
        case selection::Press::Buy: break;
    }
    savedstate::SPrefsTransaction purchase;  // the coins and the item change together
    // The price is read only here, after the switch has returned for an item without one. A
    // refused debit leaves before the item is marked as owned, and its lock stays up.
    if (!savedstate::Wallet::Debit(*price)) return;
    SPrefs::SetInt(carousel::KeysOf(Family()).ownership(num), carousel::kOwned);
    purchase.Commit();
    if (platform::Object* lock = At(locks, num)) lock->SetActive(false);
    ShowCoins();
}

void RowSelect::Select() {
    if (carousel::CanChoose(StateOf(id))) Choose(id);
}

void RowSelect::Choose(int item) {
    // Stored before the menus switch, so whatever the next menu runs on activation finds the new
    // choice.
    SPrefs::SetInt(carousel::KeysOf(Family()).chosen, item);
    if (nextMenu) nextMenu->SetActive(true);
    if (currentMenu) currentMenu->SetActive(false);
}

void RowSelect::ShowCoins() const {
    if (CoinsTXT) CoinsTXT->text = std::to_string(savedstate::Wallet::Balance());
}

int RowSelect::StateOf(int item) const { return SPrefs::GetInt(carousel::KeysOf(Family()).ownership(item)); }

}  // namespace kelkka
