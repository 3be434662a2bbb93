/*
 * Invokes the bound calls on a click, which counts as taken even with none bound.
 */
#include "platform/ui/Button.h"

namespace platform {

void Button::Reflect(Reflector& r) {
    Selectable::Reflect(r);
    r.Field("onClick", onClick);
}

bool Button::Click() {
    if (!IsInteractable()) return false;
    for (const Callback& call : onClick) call.Invoke();
    return true;
}

}  // namespace platform
