/*
 * Puts the race controller's save behind checks: not saved yet, references present, name not
 * blank.
 */
#include "race/RecordNameDialog.h"

#include <algorithm>

#include "platform/core/Reflect.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "race/GameManager.h"

namespace kelkka {

bool IsShowableName(std::string_view name) {
    // Over an empty name any_of is false, so "" is refused like a blank one.
    return std::any_of(name.begin(), name.end(), [](char c) { return c != ' ' && c != '\t'; });
}

void RecordNameDialog::Reflect(platform::Reflector& r) {
    r.Field("gameManager", gameManager);
    r.Field("nameField", nameField);
    r.Field("hint", hint);
    r.Operation("SaveAndClose", [this] { SaveAndClose(); });
}

void RecordNameDialog::SaveAndClose() {
    if (saved_ || gameManager == nullptr || nameField == nullptr) return;
    if (!IsShowableName(nameField->text())) {
        // saved_ stays false here, so the player can type a name and try again.
        if (hint) hint->text = EMPTY_NAME_HINT;
        return;
    }
    // Raised before the controller is called, so a repeated call returns at the first check.
    saved_ = true;
    if (hint) hint->text.clear();
    gameManager->TallennaNimi();
    gameManager->SuljeNimenTallennus();
}

}  // namespace kelkka
