// A slider (a gauge or a volume control): a value kept within [minValue, maxValue],
// rounded when wholeNumbers; every change calls onValueChanged with the new value and
// moves the fill and handle rectangles to match.
#pragma once

#include <vector>

#include "platform/core/Reflect.h"
#include "platform/ui/Selectable.h"

namespace platform {

class RectTransform;

class Slider : public Selectable {
public:
    std::vector<Callback> onValueChanged;  // called with the value as a float
    RectTransform* fillRect = nullptr;     // stretched from the left edge to the value
    RectTransform* handleRect = nullptr;   // anchored at the value

    void Awake() override;
    void Reflect(Reflector& r) override;

    float value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The value as a share of the range, 0 at minValue and 1 at maxValue.
    float normalizedValue() const;
    void SetNormalizedValue(float share);

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    // Each re-fits the value, which may change it.
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool whole);

private:
    float Fit(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
};

}  // namespace platform
