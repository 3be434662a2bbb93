/*
 * Holds the stateless maths behind the camera follow and the layer wrapping; the caller keeps the
 * velocity between SmoothDamp calls.
 */
#include "presentation/Smoothing.h"

#include <algorithm>
#include <cmath>

namespace kelkka {

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                     float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // The polynomial approximates exp(-x), which stays stable for long frames.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const glm::vec3 change = current - target;
    const glm::vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    glm::vec3 output = target + (change + temp) * decay;
    // A positive dot product means the step went past the target, so it is snapped there.
    if (glm::dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = deltaTime > 0.0f ? (output - target) / deltaTime : glm::vec3(0.0f);
    }
    return output;
}

float Repeat(float t, float length) {
    // A length of zero would divide by zero below. Floor also wraps negatives upwards: -1 with
    // length 10 gives 9.
    if (length <= 0.0f) return 0.0f;
    return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

}  // namespace kelkka
