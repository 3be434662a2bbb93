// A one-line text entry: the text (at most characterLimit characters, 0 for no limit), the
// caret as a character index, focus, and the calls bound to each change (onValueChanged)
// and to the end of an edit (onEndEdit), both with the text. The label shows the text; the
// placeholder shows while it is empty. The return key ends an edit and then calls onSubmit,
// so a form can act on Return but not on a tap elsewhere. Typing arrives from the input layer (keys or the
// on-screen keyboard) as UTF-8.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Text;

class InputField : public Selectable {
public:
    int characterLimit = 0;
    Text* textComponent = nullptr;
    Graphic* placeholder = nullptr;
    std::vector<Callback> onValueChanged;
    std::vector<Callback> onEndEdit;
    std::vector<Callback> onSubmit;

    void Awake() override;
    void OnDisable() override;
    void Reflect(Reflector& r) override;

    const std::string& text() const { return text_; }
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);

    bool isFocused() const { return focused_; }
    // Takes the keyboard (a tap on the field); ignored when not interactable.
    void ActivateInputField();
    // Gives it up; an edit in progress ends with onEndEdit. Disabling drops focus silently.
    void DeactivateInputField();

    // Editing at the caret; ignored unless focused. Text past the limit is dropped.
    void InsertText(std::string_view utf8);
    void Backspace();
    void Delete();
    void MoveCaret(int characters);
    // The return key: ends the edit, then onSubmit with the text; ignored unless focused.
    void Submit();

    int caretPosition() const { return caret_; }
    void SetCaretPosition(int position);  // clamped to the text

private:
    void Set(std::string_view text, bool notify);
    void Refresh();

    std::string text_;
    int caret_ = 0;
    bool focused_ = false;
};

}  // namespace platform
