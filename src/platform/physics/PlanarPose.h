// Where a transform lies in the plane of the physics world. Bodies write their pose back to
// their objects every step, so the common case (rotations about z only, uniform scale) is
// done without matrices; anything else falls back to the transform's own matrix maths.
#pragma once

#include <glm/glm.hpp>

namespace platform {

class Transform;

// Position, rotation about z as the unit quaternion qw + qz·k, and a uniform scale.
struct PlanarPose {
    glm::vec2 position{0.0f};
    float qw = 1.0f;
    float qz = 0.0f;
    float scale = 1.0f;

    glm::vec2 Rotate(const glm::vec2& v) const;
    glm::vec2 Apply(const glm::vec2& local) const;
    glm::vec2 Inverse(const glm::vec2& outer) const;
    float angle() const;  // radians
};

PlanarPose Compose(const PlanarPose& outer, const PlanarPose& inner);

// False when the transform, or for the world pose any parent, turns out of the plane or
// scales x and y differently or by a negative factor.
bool LocalPlanarPose(const Transform& t, PlanarPose& out);
bool WorldPlanarPose(const Transform& t, PlanarPose& out);

// A body's frame: world position and rotation about z in radians.
struct BodyFrame {
    glm::vec2 position{0.0f};
    float angle = 0.0f;
};

BodyFrame WorldBodyFrame(const Transform& t);
// Places the object so that its world pose is the body's; its depth stays as it was.
void SetWorldBodyFrame(Transform& t, const glm::vec2& position, float angle);

}  // namespace platform
