// What an end panel says about the run it ends: how far the sled got and the coins it
// picked up. Filled each time the panel shows, from the race controller's own figures.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace platform {
class Text;
}

namespace kelkka {

// "Distance 1234 m" and "Coins 500": the end panels' lines, apart from the engine.
std::string DistanceLine(float metres);
std::string CoinsLine(int coins);

class RunSummary : public platform::Component {
public:
    platform::Handle<platform::Text> distanceText;
    platform::Handle<platform::Text> coinsText;

    void OnEnable() override;
    void Reflect(platform::Reflector& r) override;
};

}  // namespace kelkka
