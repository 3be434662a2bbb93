/*
 * Converts between a control's RectTransform and a placement in canvas units, so that moves and
 * resizes can be clamped against the whole canvas. PlacementOf reads and Place writes; DragBy does
 * one after the other. The canvas size is worked out afresh on each call.
 */
#include "platform/pointer/TouchControls.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/pointer/PointerInput.h"
#include "platform/pointer/VirtualButton.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void TouchControls::Reflect(Reflector& r) { r.Field("onlyOnTouchScreens", onlyOnTouchScreens); }

bool TouchControls::Shown() const {
    const PointerInput* pointers = engine().GetSystem<PointerInput>();
    // With no PointerInput system the device counts as having no touch screen.
    return !onlyOnTouchScreens || (pointers && pointers->touchScreen());
}

void TouchControls::Start() {
    if (!Shown()) object().SetActive(false);
}

std::vector<VirtualButton*> TouchControls::Controls() const {
    std::vector<VirtualButton*> controls;
    object().GetComponentsInChildren(controls);
    return controls;
}

// Each control hangs from a corner of the root (its anchors meet there) by its centre.
TouchPlacement TouchControls::PlacementOf(const VirtualButton& control) const {
    const auto* rt = control.GetComponent<RectTransform>();
    return {rt->anchorMin * CanvasSize() + rt->anchoredPosition, rt->sizeDelta.x};
}

void TouchControls::Place(VirtualButton& control, TouchPlacement placement) {
    const TouchPlacement p = ClampPlacement(placement, CanvasSize());
    auto* rt = control.GetComponent<RectTransform>();
    rt->anchoredPosition = p.centre - rt->anchorMin * CanvasSize();
    // Both sides get the same size, so PlacementOf can read the width alone.
    rt->sizeDelta = glm::vec2(p.size);
}

void TouchControls::DragBy(VirtualButton& control, glm::vec2 delta) {
    TouchPlacement p = PlacementOf(control);
    // Pixels become canvas units: at a scale of 2, a 10 pixel drag moves the centre by 5.
    p.centre += delta / UnitScale();
    Place(control, p);
}

glm::vec2 TouchControls::CanvasSize() const {
    const RectFrame frame = GetComponent<RectTransform>()->ScreenFrame();
    return glm::vec2(frame.rect.z, frame.rect.w) / frame.unitScale;
}

float TouchControls::UnitScale() const { return GetComponent<RectTransform>()->ScreenFrame().unitScale.x; }

}  // namespace platform
