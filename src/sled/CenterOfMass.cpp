/*
 * Shifts its body's centre of mass once, in Start, using the body that Awake has to find first.
 */
#include "sled/CenterOfMass.h"

#include "platform/core/Reflect.h"

namespace kelkka {

void CenterOfMass::Reflect(platform::Reflector& r) {
    r.Field("centerOfMass", centerOfMass);
    r.Field("x", x);
    r.Field("y", y);
    r.Field("rigiBody2DCarbody", rigiBody2DCarbody);
}

void CenterOfMass::Awake() { rigidbody2D1 = GetComponent<platform::Rigidbody2D>(); }

void CenterOfMass::Start() {
    // The offset adds to the current centre, so (0, 0) changes nothing.
    rigidbody2D1->SetCenterOfMass(rigidbody2D1->centerOfMass() + glm::vec2(x, y));
}

}  // namespace kelkka
