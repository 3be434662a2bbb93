// A button: a click calls the operations bound to it in scene data, in order, while the
// button is interactable.
#pragma once

#include <vector>

#include "platform/core/Reflect.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Button : public Selectable {
public:
    std::vector<Callback> onClick;

    void Reflect(Reflector& r) override;

    // What a tap, a click or the submit key does; returns whether the button took it.
    bool Click();
};

}  // namespace platform
