// A HUD label that shows the course's points: "Points :" and the number, every frame.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Text.h"
#include "racestate/RaceState.h"

namespace kelkka {

class Points : public platform::Component {
public:
    int points = 0;                  // the value last shown
    platform::Handle<platform::Text> text;  // on the own object

    // The trick detector's course points.
    static int Pointsit() { return RaceState::Current().loppuPisteet; }

    void Reflect(platform::Reflector& r) override;
    void Awake() override;
    void Update() override;
};

}  // namespace kelkka
