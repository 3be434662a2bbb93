// What an end panel says about the run it ends: the course and sled, the course's best
// time, how far the sled got and the coins it picked up. Filled each time the panel shows,
// from the race controller's own figures.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace platform {
class Text;
}

namespace kelkka {

class RunSummary : public platform::Component {
public:
    platform::Handle<platform::Text> rideText;  // "course · sled"
    platform::Handle<platform::Text> bestText;
    platform::Handle<platform::Text> distanceText;
    platform::Handle<platform::Text> coinsText;

    void OnEnable() override;
    void Reflect(platform::Reflector& r) override;
};

}  // namespace kelkka
