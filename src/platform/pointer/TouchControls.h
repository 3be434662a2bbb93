// The root of the on-screen race controls: it hides them, at start, on a device without a
// touch screen, where keys and gamepads drive instead. While moving, a finger on a control
// drags it (a second finger on it pinches it to another size) instead of driving; each
// control stays whole on the screen and within the sizes a thumb can use.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/pointer/TouchPlacement.h"

namespace platform {

class VirtualButton;

class TouchControls : public Component {
public:
    bool onlyOnTouchScreens = true;
    // Called with the control when a finger that moved or resized it lifts.
    std::function<void(VirtualButton&)> onMoved;

    void Reflect(Reflector& r) override;
    void Start() override;
    // Whether the controls show on this device.
    bool Shown() const;

    bool moving() const { return moving_; }
    void SetMoving(bool on) { moving_ = on; }

    std::vector<VirtualButton*> Controls() const;
    TouchPlacement PlacementOf(const VirtualButton& control) const;
    // Clamped to the screen and the size bounds.
    void Place(VirtualButton& control, TouchPlacement placement);
    // A drag by `delta` screen pixels.
    void DragBy(VirtualButton& control, glm::vec2 delta);

    // The screen in canvas units.
    glm::vec2 CanvasSize() const;

private:
    float UnitScale() const;

    bool moving_ = false;
};

}  // namespace platform
