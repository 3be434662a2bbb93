/*
 * Reads the item's saved ownership and its family's saved choice each frame, and lets
 * CarouselRules turn them into a status for the price tag and the label. The last shown pair is
 * remembered, so the labels are touched only when one of the two changes.
 */
#include "progression/CardStatus.h"

#include "platform/core/Object.h"
#include "platform/core/Reflect.h"
#include "platform/services/localization/Localization.h"
#include "platform/ui/Text.h"
#include "savedstate/SPrefs.h"

namespace kelkka {

using savedstate::SPrefs;

void CardStatus::Reflect(platform::Reflector& r) {
    r.Field("itemType", itemType);
    r.Field("item", item);
    r.Field("priceTag", priceTag);
    r.Field("statusText", statusText);
}

void CardStatus::OnEnable() {
    // Resetting the pair makes Show write the labels afresh after enabling, even when the saved
    // values are the same as before.
    shownState_ = shownChosen_ = -1;
    Show();
}

void CardStatus::LateUpdate() { Show(); }

void CardStatus::Show() {
    const carousel::FamilyKeys keys = carousel::KeysOf(itemType);
    const int state = SPrefs::GetInt(keys.ownership(item));
    const int chosen = SPrefs::GetInt(keys.chosen);
    if (state == shownState_ && chosen == shownChosen_) return;
    shownState_ = state;
    shownChosen_ = chosen;
    const carousel::ItemStatus status = carousel::StatusOf(state, item, chosen);
    if (priceTag) priceTag->SetActive(status == carousel::ItemStatus::Locked);
    if (statusText) {
        const std::string_view phrase = carousel::StatusPhrase(status);
        // A locked item has an empty phrase, so its label is cleared without a lookup.
        statusText->text = phrase.empty() ? std::string() : platform::Localization::Instance().Get(phrase);
    }
}

}  // namespace kelkka
