/*
 * Awake fetches the body and Start then moves its centre of mass once.
 */
#include "sled/suspension/CenterOfMass.h"

#include "platform/core/Reflect.h"

namespace kelkka {

void CenterOfMass::Reflect(platform::Reflector& r) {
    r.Field("centerOfMass", centerOfMass);
    r.Field("x", x);
    r.Field("y", y);
    r.Field("rigiBody2DCarbody", rigiBody2DCarbody);
}

// The offset is added to the present centre, so a second call would shift the body again.
void ShiftCenterOfMass(platform::Rigidbody2D& body, glm::vec2 by) {
    body.SetCenterOfMass(body.centerOfMass() + by);
}

void CenterOfMass::Awake() { rigidbody2D1 = GetComponent<platform::Rigidbody2D>(); }

void CenterOfMass::Start() { ShiftCenterOfMass(*rigidbody2D1, {x, y}); }

}  // namespace kelkka
