// The shape shared by the three ground sensors: a trigger collider on the sled that raises
// one class-wide flag while something is inside it. There is no counting of overlaps: the
// first collider that leaves clears the flag, and the next stay report of one still inside
// raises it again.
#pragma once

#include "platform/core/Component.h"
#include "platform/physics/Rigidbody2D.h"
#include "racestate/RaceState.h"

namespace kelkka {

class WheelJointCarMovement;

class GroundSensor : public platform::Component {
public:
    // Dormant fields: kept, but nothing reads them (src/dormant/README.md).
    platform::Handle<WheelJointCarMovement> carbody;   // found at start
    platform::Handle<platform::Rigidbody2D> affected;  // body of the latest collider to enter

    void Reflect(platform::Reflector& r) override;
    void Start() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;
    void OnTriggerStay2D(platform::Collider2D& other) override;
    void OnTriggerExit2D(platform::Collider2D& other) override;

protected:
    explicit GroundSensor(bool RaceFacts::*flag) : flag_(flag) {}

private:
    bool RaceFacts::*flag_;
};

}  // namespace kelkka
