/*
 * Edits UTF-8 text by character position while storing it as bytes. Typing, deleting and the
 * setters all go through Set, which applies the limit, clamps the caret, updates the label and
 * placeholder, and only then notifies. Typing and deleting need focus, whereas SetText works
 * without it. DeactivateInputField calls onEndEdit, and Submit goes through it before calling
 * onSubmit.
 */
#include "platform/ui/InputField.h"

#include <algorithm>

#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"

namespace platform {

void InputField::Reflect(Reflector& r) {
    Selectable::Reflect(r);
    r.Field("text", text_);
    r.Field("characterLimit", characterLimit);
    r.Field("textComponent", textComponent);
    r.Field("placeholder", placeholder);
    r.Field("onValueChanged", onValueChanged);
    r.Field("onEndEdit", onEndEdit);
    r.Field("onSubmit", onSubmit);
}

void InputField::Awake() {
    // Scene data fills text_ directly, so it is run through Set once to apply the limit and update
    // the label, without notifying.
    const std::string initial = text_;
    text_.clear();
    Set(initial, false);
}

// A hidden field just lets go of the keyboard: its panel is closing, nothing was submitted.
void InputField::OnDisable() {
    Selectable::OnDisable();
    focused_ = false;
}

void InputField::Set(std::string_view text, bool notify) {
    if (characterLimit > 0) {
        // The limit counts characters, not bytes: with a limit of 2, "éab" is cut to "éa", which
        // is 3 bytes.
        text = text.substr(0, Utf8Offset(text, static_cast<size_t>(characterLimit)));
    }
    const bool changed = text != text_;
    text_ = text;
    SetCaretPosition(caret_);
    Refresh();
    if (!changed || !notify) return;
    for (const Callback& call : onValueChanged) call.Invoke(Callback::Arg(text_));
}

void InputField::SetText(std::string_view text) { Set(text, true); }
void InputField::SetTextWithoutNotify(std::string_view text) { Set(text, false); }

void InputField::Refresh() {
    if (textComponent) textComponent->text = text_;
    if (placeholder) placeholder->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || focused_) return;
    focused_ = true;
    SetCaretPosition(static_cast<int>(Utf8Length(text_)));
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    for (const Callback& call : onEndEdit) call.Invoke(Callback::Arg(text_));
}

void InputField::Submit() {
    if (!focused_) return;
    DeactivateInputField();
    for (const Callback& call : onSubmit) call.Invoke(Callback::Arg(text_));
}

void InputField::SetCaretPosition(int position) {
    caret_ = std::clamp(position, 0, static_cast<int>(Utf8Length(text_)));
}

void InputField::MoveCaret(int characters) {
    if (focused_) SetCaretPosition(caret_ + characters);
}

void InputField::InsertText(std::string_view utf8) {
    if (!focused_) return;
    const size_t at = Utf8Offset(text_, static_cast<size_t>(caret_));
    if (characterLimit > 0) {
        // A limit of 5 with 3 characters present leaves room for 2. The min keeps the unsigned
        // subtraction from wrapping when the text is already longer than the limit.
        const size_t room = static_cast<size_t>(characterLimit) -
                            std::min(Utf8Length(text_), static_cast<size_t>(characterLimit));
        utf8 = utf8.substr(0, Utf8Offset(utf8, room));
    }
    if (utf8.empty()) return;
    std::string edited = text_;
    edited.insert(at, utf8);
    const int inserted = static_cast<int>(Utf8Length(utf8));
    Set(edited, true);
    // Moved after Set, because the clamp needs the longer text: typing "c" at the end of "ab"
    // takes the caret from 2 to 3. Handlers of onValueChanged run before this move.
    SetCaretPosition(caret_ + inserted);
}

void InputField::Backspace() {
    if (!focused_ || caret_ == 0) return;
    const size_t from = Utf8Offset(text_, static_cast<size_t>(caret_ - 1));
    const size_t to = Utf8Offset(text_, static_cast<size_t>(caret_));
    std::string edited = text_;
    edited.erase(from, to - from);
    // Stepped back before Set clamps it: at the end of "abc" the caret goes from 3 to 2, while a
    // step after the clamp would land on 1.
    --caret_;
    Set(edited, true);
}

void InputField::Delete() {
    if (!focused_ || caret_ >= static_cast<int>(Utf8Length(text_))) return;
    const size_t from = Utf8Offset(text_, static_cast<size_t>(caret_));
    const size_t to = Utf8Offset(text_, static_cast<size_t>(caret_ + 1));
    std::string edited = text_;
    edited.erase(from, to - from);
    Set(edited, true);
}

}  // namespace platform
