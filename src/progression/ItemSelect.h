// The carousel of courses, sleds or rider gear, the family chosen by `itemType`. Besides
// the shared carousel it fills the family's description labels, found by tag, from the
// current item's description label.
#pragma once

#include <vector>

#include "progression/ItemCarousel.h"

namespace kelkka {

class ItemSelect : public ItemCarousel {
public:
    ItemType itemType = ItemType::Level;
    // Per item: a label whose phrase (sleds, courses, trails) or text (gear) describes it.
    std::vector<platform::Handle<platform::Text>> SledDescription;
    std::vector<platform::Handle<platform::Text>> LevelDescription;
    std::vector<platform::Handle<platform::Text>> TrailDescription;
    std::vector<platform::Handle<platform::Text>> DriverDescription;

    // The labels that show the description, found by tag at every refresh.
    platform::Handle<platform::Text> currentDescription;       // "LevelDesc", or "DriverDesc" for gear
    platform::Handle<platform::Text> currentSled;              // "SledDesc"
    platform::Handle<platform::Text> currentTrailDescription;  // "TrailDesc"

    void PaivitaKolikot();

    void Reflect(platform::Reflector& r) override;

protected:
    carousel::FamilyKeys Keys() const override { return carousel::KeysOf(itemType); }
    void RefreshDescriptions() override;

private:
    const std::vector<platform::Handle<platform::Text>>& Sources(carousel::DescriptionSource source) const;
    platform::Handle<platform::Text>& Shown(carousel::DescriptionSource source);
};

}  // namespace kelkka
