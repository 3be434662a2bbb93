// A HUD countdown: from 40 seconds down by the scaled frame time, shown as "Time :" and the
// whole seconds left. It does not stop at 0 but runs on into negative seconds.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace kelkka {

class AvatarTimer : public platform::Component {
public:
    float myTimer = 40.0f;           // seconds left
    platform::Handle<platform::Text> text;  // on the own object

    void Reflect(platform::Reflector& r) override;
    void Awake() override;
    void Update() override;
};

}  // namespace kelkka
