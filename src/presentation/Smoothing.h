// Critically damped smoothing towards a moving goal: the camera's follow.
#pragma once

#include <glm/glm.hpp>

namespace kelkka {

// Moves `current` towards `target` over about `smoothTime` seconds (at least 1e-4 s),
// keeping `velocity` as its state between calls; never overshoots the target.
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                     float smoothTime, float deltaTime);

// t − ⌊t / length⌋ × length: t wrapped into [0, length).
float Repeat(float t, float length);

}  // namespace kelkka
