/*
 * Copies a phrase's translation into the Text on the same object, and fetches it again when the
 * localization version differs from the one last shown. Changing phrase alone does not update the
 * label.
 */
#include "platform/ui/LocalizedText.h"

#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/services/localization/Localization.h"
#include "platform/ui/Text.h"

namespace platform {

void LocalizedText::Reflect(Reflector& r) { r.Field("phrase", phrase); }

void LocalizedText::Start() {
    label_ = GetComponent<Text>();
    if (!label_) LogError(object().Path() + ": LocalizedText needs a Text on its object");
    Refresh();
}

void LocalizedText::Update() {
    if (Localization::Instance().version() != shownVersion_) Refresh();
}

void LocalizedText::Refresh() {
    const Localization& l = Localization::Instance();
    // Recorded even without a label, so Update does not refresh every time.
    shownVersion_ = l.version();
    if (label_) label_->text = l.Get(phrase);
}

}  // namespace platform
