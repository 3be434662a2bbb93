/*
 * Ties the visibility of two widgets to whether the label holds text, compared again every frame.
 */
#include "race/RecordPill.h"

#include "platform/core/Reflect.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace kelkka {

void RecordPill::Reflect(platform::Reflector& r) {
    r.Field("label", label);
    r.Field("pill", pill);
}

void RecordPill::LateUpdate() {
    if (!label) return;
    const bool shown = !label->text.empty();
    if (label->enabled() != shown) label->SetEnabled(shown);
    // The pill is compared on its own, so it falls in line even when the label already has.
    if (pill && pill->enabled() != shown) pill->SetEnabled(shown);
}

}  // namespace kelkka
