// What a card of a row or grid says about its item, as the carousels say it: a locked item
// shows its price pill, an owned one "Owned" in its place, and the one the player chose
// "Chosen". The card's price label keeps the price its controller writes into it.
#pragma once

#include "platform/core/Component.h"
#include "progression/CarouselRules.h"

namespace platform {
class Object;
class Text;
}  // namespace platform

namespace kelkka {

class CardStatus : public platform::Component {
public:
    ItemType itemType = ItemType::Level;
    int item = 0;
    platform::Handle<platform::Object> priceTag;  // shown only while the item is locked
    platform::Handle<platform::Text> statusText;

    void OnEnable() override;
    // A purchase or a choice on this screen changes the state at once.
    void LateUpdate() override;
    void Reflect(platform::Reflector& r) override;

private:
    void Show();
    int shownState_ = -1, shownChosen_ = -1;
};

}  // namespace kelkka
