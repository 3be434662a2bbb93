// An on/off switch: a click flips isOn, every change calls onValueChanged with the new state,
// and the check mark graphic is shown exactly while it is on.
#pragma once

#include <vector>

#include "platform/core/Reflect.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Toggle : public Selectable {
public:
    std::vector<Callback> onValueChanged;  // called with the state as a bool
    Graphic* graphic = nullptr;            // the check mark

    void Awake() override;
    void Reflect(Reflector& r) override;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    // What a tap does; returns whether the toggle took it.
    bool Click();

private:
    void Set(bool on, bool notify);

    bool isOn_ = true;
};

}  // namespace platform
