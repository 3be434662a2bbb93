// What every control has: whether it takes input, whether it is held down, and the tint
// its target graphic is drawn with in each of those states. Button, Slider, Toggle and
// InputField build on it.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace platform {

class Graphic;

class Selectable : public Component {
public:
    bool interactable = true;
    Graphic* targetGraphic = nullptr;
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // The keyboard or gamepad points at it.
    glm::vec4 selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    // The mouse is over it, no button held: a cool tint, as a tint can only darken.
    glm::vec4 highlightedColor{0.88f, 0.94f, 1.0f, 1.0f};

    void Reflect(Reflector& r) override;

    // Interactable, enabled and on an active object.
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    // The pointer or touch that holds the control down; the input layer sets it.
    void SetPressed(bool pressed) { pressed_ = pressed; }
    bool isPressed() const { return pressed_; }
    // The keyboard or gamepad's current control; the input layer sets it.
    void SetSelected(bool selected) { selected_ = selected; }
    bool isSelected() const { return selected_; }
    // The mouse rests over it; the input layer sets it.
    void SetHovered(bool hovered) { hovered_ = hovered; }
    bool isHovered() const { return hovered_; }
    // A hidden control is not under the mouse any more when it shows again.
    void OnDisable() override { hovered_ = false; }
    // The tint for the present state; the back end multiplies the target graphic's colour.
    glm::vec4 currentTint() const;

private:
    bool pressed_ = false;
    bool selected_ = false;
    bool hovered_ = false;
};

}  // namespace platform
