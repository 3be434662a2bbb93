// The start area: the race clock starts when anything leaves it.
#pragma once

#include "platform/core/Component.h"

namespace kelkka {

class LahtoCheck : public platform::Component {
public:
    static bool StartHappened();
    static void SetStartHappened(bool value);

    void Start() override;
    void OnTriggerExit2D(platform::Collider2D& other) override;
};

}  // namespace kelkka
