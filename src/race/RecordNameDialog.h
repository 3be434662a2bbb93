// The new-record name dialog's one action: save the typed name (stored, posted, paid) and
// close the dialog, once per run. An empty name saves nothing and says why. The dialog's
// button and the name field's Return both call it.
#pragma once

#include <string_view>

#include "platform/core/Component.h"

namespace platform {
class InputField;
class Text;
}  // namespace platform

namespace kelkka {

class GameManager;

class RecordNameDialog : public platform::Component {
public:
    static constexpr std::string_view EMPTY_NAME_HINT = "Type your name to save the record";

    platform::Handle<GameManager> gameManager;
    platform::Handle<platform::InputField> nameField;
    platform::Handle<platform::Text> hint;  // says why nothing happened

    void SaveAndClose();
    bool saved() const { return saved_; }

    void Reflect(platform::Reflector& r) override;

private:
    bool saved_ = false;  // a second save would post and pay the record again
};

// A name with something to show: not empty, not only spaces.
bool IsShowableName(std::string_view name);

}  // namespace kelkka
