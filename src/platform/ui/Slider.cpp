/*
 * Keeps a number fitted to its range and mirrors it in the anchors of the fill and handle
 * rectangles. The setters all end in Set, which fits the value, moves the rectangles and then
 * notifies if the value changed. Scene data writes the fields directly, so Awake fits the loaded
 * value silently.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace platform {

void Slider::Reflect(Reflector& r) {
    Selectable::Reflect(r);
    r.Field("minValue", minValue_);
    r.Field("maxValue", maxValue_);
    r.Field("wholeNumbers", wholeNumbers_);
    r.Field("value", value_);
    r.Field("onValueChanged", onValueChanged);
    r.Field("fillRect", fillRect);
    r.Field("handleRect", handleRect);
}

void Slider::Awake() { Set(value_, false); }

float Slider::Fit(float v) const {
    // A range given upside down still clamps between its two ends.
    const float lo = std::min(minValue_, maxValue_);
    const float hi = std::max(minValue_, maxValue_);
    v = std::clamp(v, lo, hi);
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    const float fitted = Fit(v);
    const bool changed = fitted != value_;
    value_ = fitted;
    UpdateVisuals();
    if (!changed || !notify) return;
    for (const Callback& call : onValueChanged) call.Invoke(Callback::Arg(value_));
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
    // Equal ends would divide by zero below, so an empty range reads as 0.
    if (maxValue_ == minValue_) return 0.0f;
    return (value_ - minValue_) / (maxValue_ - minValue_);
}

void Slider::SetNormalizedValue(float share) {
    // With a range of -10 to 10, a share of 0.75 gives -10 + 20 * 0.75 = 5.
    SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(share, 0.0f, 1.0f));
}

void Slider::SetMinValue(float v) {
    minValue_ = v;
    // Raising the minimum to 0.5 under a value of 0.2 moves the value to 0.5 and notifies; a value
    // that still fits only has its rectangles updated.
    Set(value_, true);
}

void Slider::SetMaxValue(float v) {
    maxValue_ = v;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Set(value_, true);
}

void Slider::UpdateVisuals() {
    const float share = normalizedValue();
    if (fillRect) {
        fillRect->anchorMin = {0.0f, 0.0f};
        fillRect->anchorMax = {share, 1.0f};
    }
    if (handleRect) {
        // Both anchors share one x, so the handle's width comes from its sizeDelta alone.
        handleRect->anchorMin = {share, 0.0f};
        handleRect->anchorMax = {share, 1.0f};
    }
}

}  // namespace platform
