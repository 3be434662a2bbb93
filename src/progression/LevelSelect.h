// The row of course cards: course 0 is open from the start; chooses under "SelectedLevel"
// and shows the balance every frame.
#pragma once

#include <vector>

#include "progression/RowSelect.h"

namespace kelkka {

class LevelSelect : public RowSelect {
public:
    std::vector<platform::Handle<platform::Text>> levelTexts;  // price label per card

    void SetLevelID(int num) { id = num; }

    void Update() override { ShowCoins(); }
    void Reflect(platform::Reflector& r) override;

protected:
    ItemType Family() const override { return ItemType::Level; }
    std::vector<platform::Handle<platform::Text>>& PriceTexts() override { return levelTexts; }
};

}  // namespace kelkka
