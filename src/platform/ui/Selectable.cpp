/*
 * Exposes the settings shared by controls to scene data and picks one tint for the present state.
 * The first match wins, in the order disabled, pressed, hovered, selected, normal, so a selected
 * control under the mouse gets highlightedColor.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/Reflect.h"
#include "platform/ui/Graphic.h"

namespace platform {

void Selectable::Reflect(Reflector& r) {
    r.Field("interactable", interactable);
    r.Field("targetGraphic", targetGraphic);
    r.Field("normalColor", normalColor);
    r.Field("pressedColor", pressedColor);
    r.Field("disabledColor", disabledColor);
    r.Field("selectedColor", selectedColor);
    r.Field("highlightedColor", highlightedColor);
}

glm::vec4 Selectable::currentTint() const {
    if (!IsInteractable()) return disabledColor;
    if (pressed_) return pressedColor;
    if (hovered_) return highlightedColor;
    return selected_ ? selectedColor : normalColor;
}

}  // namespace platform
