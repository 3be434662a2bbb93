// Shifts a rigid body's centre of mass by a fixed offset, so a sled can be balanced
// without changing its colliders.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody2D.h"

namespace kelkka {

// Moves the body's centre of mass by `by`, in the body's own coordinates.
void ShiftCenterOfMass(platform::Rigidbody2D& body, glm::vec2 by);

class CenterOfMass : public platform::Component {
public:
    float x = 0.0f;
    float y = 0.0f;
    platform::Handle<platform::Rigidbody2D> rigidbody2D1;
    // Dormant fields: kept, but nothing reads them (src/dormant/README.md).
    platform::Handle<platform::Transform> centerOfMass;  // a marker for the editor
    std::vector<platform::Handle<platform::Rigidbody2D>> rigiBody2DCarbody;

    void Reflect(platform::Reflector& r) override;
    void Awake() override;
    void Start() override;
};

}  // namespace kelkka
