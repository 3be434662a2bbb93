// The row of rider-outfit cards: outfit 2 is owned from the start; chooses under
// "SelectedGear" and shows the balance every frame.
#pragma once

#include <vector>

#include "progression/RowSelect.h"

namespace kelkka {

class GearSelect : public RowSelect {
public:
    std::vector<platform::Handle<platform::Text>> gearTexts;  // price label per card

    void SetGearID(int num) { id = num; }

    void Update() override { ShowCoins(); }
    void Reflect(platform::Reflector& r) override;

protected:
    ItemType Family() const override { return ItemType::Gear; }
    std::vector<platform::Handle<platform::Text>>& PriceTexts() override { return gearTexts; }
};

}  // namespace kelkka
