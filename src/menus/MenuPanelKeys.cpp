/*
 * Exposes a panel and its two buttons, counting the panel as open only while it and all its
 * parents are active.
 */
#include "menus/MenuPanelKeys.h"

#include "platform/core/Object.h"
#include "platform/core/Reflect.h"
#include "platform/ui/Button.h"

namespace kelkka {

bool MenuPanelKeys::isOpen() const { return panel != nullptr && panel->activeInHierarchy(); }

void MenuPanelKeys::Reflect(platform::Reflector& r) {
    r.Field("panel", panel);
    r.Field("closeButton", closeButton);
    r.Field("enterButton", enterButton);
}

}  // namespace kelkka
