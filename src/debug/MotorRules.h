// The arithmetic of the small input and motor utilities, free of the engine: the arrow-key
// mover's step and the two joint-motor drivers' speeds.
#pragma once

#include <glm/glm.hpp>

namespace kelkka {

struct ArrowKeys {
    bool left = false;
    bool right = false;
    bool up = false;
    bool down = false;
};

// How far the held arrow keys move an object in `dt`; opposite keys cancel.
glm::vec3 ArrowKeyStep(ArrowKeys keys, float speed, float dt);

// The ramp towards a cap: up by `rate` a second, never past `cap`; a speed above the cap
// comes down to it at once.
float RampedMotorSpeed(float speed, float rate, float cap, float dt);

// `amplitude` × sin(`sceneTime` × `timeScale`), the time in seconds and the sine in radians.
float SinusoidalMotorSpeed(float amplitude, float timeScale, double sceneTime);

}  // namespace kelkka
