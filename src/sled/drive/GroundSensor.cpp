/*
 * Turns trigger reports into one flag in the race's facts. The derived class picks the field
 * through flag_, so the sensors share these handlers while each writes its own flag.
 */
#include "sled/drive/GroundSensor.h"

#include "platform/core/Reflect.h"
#include "platform/physics/Collider2D.h"
#include "sled/drive/WheelJointCarMovement.h"

namespace kelkka {

void GroundSensor::Reflect(platform::Reflector& r) {
    r.Field("carbody", carbody);
    r.Field("affected", affected);
}

void GroundSensor::Start() { carbody = object().GetComponentInParent<WheelJointCarMovement>(); }

void GroundSensor::OnTriggerEnter2D(platform::Collider2D& other) {
    affected = other.object().GetComponent<platform::Rigidbody2D>();
    RaceState::Of(*this).*flag_ = true;
}

void GroundSensor::OnTriggerStay2D(platform::Collider2D& /*other*/) {
    // Repeated on every stay report, because another collider's exit may have cleared the flag.
    RaceState::Of(*this).*flag_ = true;
}

void GroundSensor::OnTriggerExit2D(platform::Collider2D& /*other*/) {
    RaceState::Of(*this).*flag_ = false;
}

}  // namespace kelkka
