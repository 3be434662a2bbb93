/*
 * Computes the debug components' steps and speeds from the arguments alone, keeping no state
 * between calls.
 */
#include "debug/MotorRules.h"

#include <algorithm>
#include "platform/core/PortableMath.h"

namespace kelkka {

glm::vec3 ArrowKeyStep(ArrowKeys keys, float speed, float dt) {
    glm::vec3 step(0.0f);
    const float d = speed * dt;
    if (keys.left) step += glm::vec3(-1.0f, 0.0f, 0.0f) * d;
    if (keys.right) step += glm::vec3(1.0f, 0.0f, 0.0f) * d;
    if (keys.up) step += glm::vec3(0.0f, 1.0f, 0.0f) * d;
    if (keys.down) step += glm::vec3(0.0f, -1.0f, 0.0f) * d;
    return step;
}

float RampedMotorSpeed(float speed, float rate, float cap, float dt) {
    // From 340 at a rate of 350 with dt 0.1, the sum 375 is cut to a cap of 350.
    return std::min(speed + dt * rate, cap);
}

float SinusoidalMotorSpeed(float amplitude, float timeScale, double sceneTime) {
    return amplitude * static_cast<float>(platform::portable::Sin(sceneTime * timeScale));
}

}  // namespace kelkka
