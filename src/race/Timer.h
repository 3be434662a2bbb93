// A HUD stopwatch: every frame its label shows the scene time since the component started,
// as minutes, seconds and a trailing ":0" ("1:5.25:0"). It stands still while the game is
// paused, as it counts scaled time.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace kelkka {

class Timer : public platform::Component {
public:
    platform::Handle<platform::Text> TimerText;
    float startTime = 0.0f;  // scene time at start

    void Reflect(platform::Reflector& r) override;
    void Start() override;
    void Update() override;
};

}  // namespace kelkka
