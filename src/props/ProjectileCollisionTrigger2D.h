// Keeps a small, fast body from passing through thin colliders between two physics steps:
// every step it casts a ray along the path travelled since the last one and, for each
// collider on it, can push the hit body and sends a named message to the hit object, to
// itself or to both, as if the two had touched.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/PhysicsTypes.h"
#include "props/PropsRules.h"

namespace platform {
class Collider2D;
class PhysicsWorld;
class Rigidbody2D;
}  // namespace platform

namespace kelkka {

class ProjectileCollisionTrigger2D : public platform::Component {
public:
    std::uint32_t hitLayers = platform::kAllLayers;  // what the path test sees
    // The default runs the receivers' ordinary trigger-enter handling for the hit.
    std::string MessageName = "OnTriggerEnter2D";
    TriggerTarget triggerTarget = TriggerTarget::Both;
    float momentumTransferFraction = 0.0f;  // share of the momentum pushed into a hit body
    float minimumExtent = 0.0f;             // smaller half-extent of the own collider
    float sqrMinimumExtent = 0.0f;
    glm::vec2 previousPosition{0.0f};  // own position at the end of the previous step
    platform::Handle<platform::Rigidbody2D> myRigidbody;
    platform::Handle<platform::Collider2D> myCollider;  // the first collider on the own object

    void Reflect(platform::Reflector& r) override;
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    platform::PhysicsWorld* world_ = nullptr;
    std::vector<platform::RaycastHit2D> hits_;  // kept, so a step allocates nothing once warm
};

}  // namespace kelkka
