// The row of sled cards: buys sleds and chooses one under "SelectedCar"; shows the
// balance at start and after a purchase. It leaves its cards' price labels as the scene has them.
#pragma once

#include <vector>

#include "progression/RowSelect.h"

namespace kelkka {

class CarSelect : public RowSelect {
public:
    std::vector<platform::Handle<platform::Text>> levelTexts;  // price label per card (shown as the scene has them)

    void SetCarID(int num) { id = num; }

    void Reflect(platform::Reflector& r) override;

protected:
    ItemType Family() const override { return ItemType::Car; }
    std::vector<platform::Handle<platform::Text>>& PriceTexts() override { return levelTexts; }
};

}  // namespace kelkka
