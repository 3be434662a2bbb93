// Small value types of the physics layer: motors, limits, contacts, hits, bounds, modes.
// Angles are degrees, angular speeds degrees per second, lengths metres.
#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>

namespace platform {

class Collider2D;
class Rigidbody2D;
class Object;

// Every layer: the default mask of queries.
constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// Force: continuous, scaled by the step. Impulse: an immediate change of momentum.
enum class ForceMode2D { Force, Impulse };

// A joint motor, written as one value. For rotating joints the speed is degrees per second
// and the limit a torque; for the slider the speed is metres per second and the limit a force.
struct JointMotor2D {
    float motorSpeed = 0.0f;
    float maxMotorTorque = 10000.0f;
};

// A wheel's spring along its suspension axis; angle is the axis in world degrees at creation.
struct JointSuspension2D {
    float dampingRatio = 0.7f;
    float frequency = 2.0f;
    float angle = 90.0f;
};

// Hinge angles in degrees, slider translations in metres.
struct JointLimits2D {
    float min = 0.0f;
    float max = 0.0f;
};

struct ContactPoint2D {
    glm::vec2 point{0.0f};
    // Points from the other collider towards the receiving one.
    glm::vec2 normal{0.0f};
    float separation = 0.0f;
};

// A collision as one of its two colliders sees it. `collider` is the other one and
// `otherCollider` the receiver's own, as game code names them.
struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;       // of `collider`, null when static
    Rigidbody2D* otherRigidbody = nullptr;  // of `otherCollider`
    // Velocity of the other body minus the receiver's at the first contact point, taken
    // when the contact began (before the solver pushed them apart).
    glm::vec2 relativeVelocity{0.0f};
    std::array<ContactPoint2D, 2> contacts{};
    int contactCount = 0;

    Object& gameObject() const;  // the other collider's object
};

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    glm::vec2 point{0.0f};
    glm::vec2 normal{0.0f};
    float distance = 0.0f;
    float fraction = 0.0f;  // of the cast length
};

// An axis-aligned box in world space.
struct Bounds2D {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 center() const { return (min + max) * 0.5f; }
    glm::vec2 size() const { return max - min; }
    glm::vec2 extents() const { return (max - min) * 0.5f; }
};

}  // namespace platform
