#include "race/AutoplayRider.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/input/VirtualInput.h"
#include "platform/physics/Rigidbody2D.h"
#include "race/RaceFlags.h"

namespace kelkka {

void AutoplayRider::Reflect(platform::Reflector& r) {
    r.Field("backFlips", backFlips);
    r.Field("minFlipAirTime", minFlipAirTime);
    r.Field("groundNoseUp", limits.groundNoseUp);
    r.Field("groundNoseDown", limits.groundNoseDown);
    r.Field("airNoseUp", limits.airNoseUp);
    r.Field("airNoseDown", limits.airNoseDown);
    r.Field("lookAhead", limits.lookAhead);
    r.Field("flipTurn", limits.flipTurn);
}

void AutoplayRider::Start() { input_ = engine().GetSystem<platform::VirtualInput>(); }

void AutoplayRider::Press(const char* button, bool held, bool& state) {
    if (held == state) return;
    state = held;
    if (held) {
        input_->SetButtonDown(button);
    } else {
        input_->SetButtonUp(button);
    }
}

void AutoplayRider::Apply(const AutoplayControls& controls) {
    Press("Accelerator", controls.throttle, throttle_);
    Press("Brake", controls.brake, brake_);
    input_->SetAxis("Horizontal", controls.tilt);
}

void AutoplayRider::Update() {
    if (!input_) return;
    if (!body_) {
        // The start point places the sled in the first frame.
        platform::Object* sled = FindWithTag("Player");
        body_ = sled ? sled->GetComponent<platform::Rigidbody2D>() : nullptr;
        if (!body_) return;
    }
    const bool airborne = SharedRaceFlags().vielaIlmassa;
    airTime_ = airborne ? airTime_ + time().deltaTime() : 0.0f;
    if (!airborne) flippedThisJump_ = false;
    if (backFlips && airborne && !flipping_ && !flippedThisJump_ && airTime_ >= minFlipAirTime) {
        flipping_ = true;
        flippedThisJump_ = true;
        flipStartRotation_ = body_->rotation();
        ++flipsStarted_;
    }
    if (flipping_ && (body_->rotation() - flipStartRotation_ >= limits.flipTurn || !airborne)) {
        flipping_ = false;
    }
    AutoplayView view;
    view.pitch = FoldDegrees(body_->rotation());
    view.angularVelocity = body_->angularVelocity();
    view.airborne = airborne;
    view.flipping = flipping_;
    Apply(DecideAutoplay(view, limits));
}

}  // namespace kelkka
