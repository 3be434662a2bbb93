// The marker on an item card of a selection row: while the card is within reach of the
// row's centre point it makes its item the current one of the rows it names.
#pragma once

#include "platform/core/Component.h"

namespace platform {
class Text;
class Transform;
}  // namespace platform

namespace kelkka {

class CarSelect;
class GearSelect;
class LevelSelect;

class CurrentSelected : public platform::Component {
public:
    int id = 0;  // the card's item
    platform::Handle<platform::Transform> centerPoint;
    float Dist = 0.0f;  // last measured distance to the centre point
    platform::Handle<CarSelect> carSelect;
    platform::Handle<LevelSelect> levelSelect;
    platform::Handle<GearSelect> gearSelect;
    platform::Handle<platform::Text> CoinsTXT;

    void Update() override;
    void Reflect(platform::Reflector& r) override;
};

}  // namespace kelkka
