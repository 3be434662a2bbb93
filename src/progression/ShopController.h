// The carousel of the generic shop items: the shared carousel under the "Item" keys, with
// no descriptions.
#pragma once

#include "progression/ItemCarousel.h"

namespace kelkka {

class ShopController : public ItemCarousel {
public:
    kelkka::ItemTyyppi ItemTyyppi = kelkka::ItemTyyppi::Item;

    void Reflect(platform::Reflector& r) override;

protected:
    carousel::FamilyKeys Keys() const override { return carousel::KeysOf(ItemTyyppi); }
};

}  // namespace kelkka
