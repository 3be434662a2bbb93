/*
 * Keeps an on/off state and its check mark in step through Set, which notifies last, so handlers
 * see both already updated. A click takes the notifying path; loading does not.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"

namespace platform {

void Toggle::Reflect(Reflector& r) {
    Selectable::Reflect(r);
    r.Field("isOn", isOn_);
    r.Field("onValueChanged", onValueChanged);
    r.Field("graphic", graphic);
}

void Toggle::Awake() { Set(isOn_, false); }

void Toggle::Set(bool on, bool notify) {
    const bool changed = on != isOn_;
    isOn_ = on;
    // Done even when the state is unchanged, since Awake relies on it to match the mark to the
    // loaded state.
    if (graphic) graphic->SetEnabled(isOn_);
    if (!changed || !notify) return;
    for (const Callback& call : onValueChanged) call.Invoke(Callback::Arg(isOn_));
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

bool Toggle::Click() {
    if (!IsInteractable()) return false;
    SetIsOn(!isOn_);
    return true;
}

}  // namespace platform
