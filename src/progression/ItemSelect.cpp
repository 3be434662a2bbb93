/*
 * Adds description texts to the shared carousel. The base class calls RefreshDescriptions on
 * opening and after each move, once `id` is current; the family's label list then pairs a source
 * array, indexed by `id`, with an on-screen label found by tag. Sources and Shown turn the same
 * DescriptionSource into those two ends, so a new source needs a case in both.
 */
#include "progression/ItemSelect.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"

namespace kelkka {

void ItemSelect::Reflect(platform::Reflector& r) {
    r.Field("itemType", itemType);
    r.Field("SledDescription", SledDescription);
    r.Field("LevelDescription", LevelDescription);
    r.Field("TrailDescription", TrailDescription);
    r.Field("DriverDescription", DriverDescription);
    r.Field("currentDescription", currentDescription);
    r.Field("currentSled", currentSled);
    r.Field("currentTrailDescription", currentTrailDescription);
    ItemCarousel::Reflect(r);
    r.Operation("PaivitaKolikot", [this] { PaivitaKolikot(); });
}

void ItemSelect::PaivitaKolikot() { ShowCoins(coinsTXT); }

const std::vector<platform::Handle<platform::Text>>& ItemSelect::Sources(carousel::DescriptionSource source) const {
    switch (source) {
        case carousel::DescriptionSource::Level: return LevelDescription;
        case carousel::DescriptionSource::Trail: return TrailDescription;
        case carousel::DescriptionSource::Sled: return SledDescription;
        case carousel::DescriptionSource::Driver: break;
    }
    return DriverDescription;
}

// Returns a reference so that RefreshDescriptions can store the label it finds. Courses and gear
// share currentDescription, since one carousel shows one family.
platform::Handle<platform::Text>& ItemSelect::Shown(carousel::DescriptionSource source) {
    switch (source) {
        case carousel::DescriptionSource::Trail: return currentTrailDescription;
        case carousel::DescriptionSource::Sled: return currentSled;
        case carousel::DescriptionSource::Level:
        case carousel::DescriptionSource::Driver: break;
    }
    return currentDescription;
}

void ItemSelect::RefreshDescriptions() {
    for (const carousel::DescriptionLabel& label : carousel::DescriptionLabels(itemType)) {
        platform::Handle<platform::Text>& shown = Shown(label.source);
        platform::Object* found = FindWithTag(label.tag);
        // Overwritten even when the tag is not found, so a handle from an earlier refresh is not
        // reused.
        shown = found ? found->GetComponent<platform::Text>() : nullptr;
        const std::vector<platform::Handle<platform::Text>>& sources = Sources(label.source);
        // Description arrays may be shorter than the item list: with 3 entries and `id` 4 there is
        // no source, and the label is left as it stands.
        const platform::Text* described =
            static_cast<size_t>(id) < sources.size() ? sources[static_cast<size_t>(id)].get() : nullptr;
        if (!shown || !described) continue;  // a menu without this description
        const platform::Text& source = *described;
        const auto* phrase = source.object().GetComponent<platform::LocalizedText>();
        // The phrase sits on the source label's own object; without that component an empty phrase
        // is passed and the source's text decides.
        shown->text = carousel::DescriptionText(label, phrase ? phrase->phrase : std::string(), source.text);
    }
}

}  // namespace kelkka
