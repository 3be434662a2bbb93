/*
 * Adds the step ArrowKeyStep computes from the held arrow keys to its object's position on each
 * update; Start must run first, since it fetches the input system that Update dereferences.
 */
#include "debug/Cntrl.h"

#include "debug/MotorRules.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"

namespace kelkka {

void Cntrl::Reflect(platform::Reflector& r) { r.Field("speed", speed); }

void Cntrl::Start() { input_ = engine().GetSystem<platform::VirtualInput>(); }

void Cntrl::Update() {
    const ArrowKeys keys{input_->GetKey("left"), input_->GetKey("right"), input_->GetKey("up"),
                         input_->GetKey("down")};
    platform::Transform& t = transform();
    t.SetPosition(t.position() + ArrowKeyStep(keys, speed, time().deltaTime()));
}

}  // namespace kelkka
