// The row of item cards that CarSelect, LevelSelect and GearSelect all are: a lock per card
// hidden once its item is owned, a price label per card, a buy button per card that buys
// that item for coins or, once the current item is owned, chooses it and leaves for the
// next menu. The cards (CurrentSelected) set which item is current. The rows differ only in
// their family (keys and the traits in SelectionRules.h).
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "progression/SelectionRules.h"

namespace platform {
class Text;
}  // namespace platform

namespace kelkka {

class RowSelect : public platform::Component {
public:
    int id = 0;  // the current item, set by the cards
    platform::Handle<platform::Text> CoinsTXT;
    std::vector<int> priceList;
    std::vector<platform::Handle<platform::Object>> locks;  // one per card: the item count
    platform::Handle<platform::Object> shop;      // shown when the coins do not cover a price
    platform::Handle<platform::Object> nextMenu;
    platform::Handle<platform::Object> currentMenu;

    void Buy(int num);
    void Select();

    void Start() override;

protected:
    virtual ItemType Family() const = 0;
    virtual std::vector<platform::Handle<platform::Text>>& PriceTexts() = 0;

    // The fields in their order, the family's price labels under `textsName`, and the
    // shared operations; the family adds its own setter of the current item.
    void ReflectRow(platform::Reflector& r, std::string_view textsName);
    void ShowCoins() const;

private:
    int StateOf(int item) const;
    void Choose(int item);
};

}  // namespace kelkka
