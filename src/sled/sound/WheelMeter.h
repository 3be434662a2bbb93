// What the engine voices and the revolution meter share: the wheel they sit on, read once
// a frame for its unwrapped rotation and its horizontal speed.
#pragma once

#include "platform/core/Component.h"
#include "platform/physics/CircleCollider2D.h"

namespace kelkka {

struct WheelReading {
    float rpm = 0.0f;     // degrees per second, positive for a forward-driving wheel
    float vauhti = 0.0f;  // world x velocity, positive towards the finish
};

class WheelMeter : public platform::Component {
public:
    float previousRpm = 0.0f;  // the wheel's rotation angle, degrees, last frame
    float currentRpm = 0.0f;   // and this frame
    platform::Handle<platform::CircleCollider2D> Fly;

    void Reflect(platform::Reflector& r) override;

protected:
    void FindWheel() { Fly = GetComponent<platform::CircleCollider2D>(); }
    // One frame's measure; `last` is kept through a frame of no time.
    WheelReading Measure(float last);
};

}  // namespace kelkka
