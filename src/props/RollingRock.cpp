#include "props/RollingRock.h"

#include "platform/core/OwnPart.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Rigidbody2D.h"

namespace kelkka {

void RollingRock::Reflect(platform::Reflector& r) {
    r.Field("rollTorque", rollTorque);
    r.Field("rigidbody2", rigidbody2);
}

void RollingRock::Start() {
    rigidbody2 = platform::OwnPart<platform::Rigidbody2D>(*this, "Rigidbody2D");
}

// A torque, not an impulse: it acts over the step, so the roll does not depend on its length.
void RollingRock::FixedUpdate() { rigidbody2->AddTorque(rollTorque); }

}  // namespace kelkka
