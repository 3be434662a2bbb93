/*
 * Each frame reads the sled's body and the snow below it, packs them into an AutoplayView and
 * sends the pedals and tilt that DecideAutoplay returns to the virtual input. Start fetches the
 * input system, without which Update does nothing; the body is looked up later, in Update. The
 * flip state and the dab counter are kept here between frames, because the rules hold no state.
 */
#include "race/AutoplayRider.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/PortableMath.h"
#include "platform/core/Reflect.h"
#include "platform/input/VirtualInput.h"
#include "platform/core/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "racestate/RaceState.h"

namespace kelkka {

void AutoplayRider::Reflect(platform::Reflector& r) {
    r.Field("backFlips", backFlips);
    r.Field("throttleOnly", throttleOnly);
    r.Field("minFlipHeight", minFlipHeight);
    r.Field("minFlipAirTime", minFlipAirTime);
    r.Field("groundNoseUp", limits.groundNoseUp);
    r.Field("groundNoseDown", limits.groundNoseDown);
    r.Field("airNoseUp", limits.airNoseUp);
    r.Field("airNoseDown", limits.airNoseDown);
    r.Field("lookAhead", limits.lookAhead);
    r.Field("flipTurn", limits.flipTurn);
    r.Field("airHeight", limits.airHeight);
    r.Field("brakeDab", limits.brakeDab);
    r.Field("dabSpin", limits.dabSpin);
}

void AutoplayRider::Start() {
    input_ = engine().GetSystem<platform::VirtualInput>();
}

bool AutoplayRider::FlipFits(float height) const {
    if (height < minFlipHeight) return false;
    // Time to fall back to the height of the ground below now: a floor, as landings fall away.
    constexpr float g = 9.81f;
    // Solves height + vy*t - g*t*t/2 = 0 for the later root. At 3 m, rising at 6 m/s gives about
    // 1.6 s and passes the default 1.2 s; at 2 m/s it gives about 1.0 s and fails.
    const float vy = body_->velocity().y;
    return (vy + std::sqrt(vy * vy + 2.0f * g * height)) / g >= minFlipAirTime;
}

AutoplayRider::Ground AutoplayRider::GroundBelow() {
    Ground ground;
    auto* world = engine().GetSystem<platform::PhysicsWorld>();
    if (!world || !body_) return ground;
    platform::RaycastHit2D hit;
    if (!world->Raycast(body_->position(), {0.0f, -1.0f}, 100.0f, platform::LayerMask({"Ground"}),
                        hit)) {
        return ground;
    }
    ground.height = hit.distance;
    // The normal leans back (negative x) on a climb.
    ground.slope = platform::portable::Atan2(-hit.normal.x, hit.normal.y) * 180.0f / 3.14159265f;
    return ground;
}

void AutoplayRider::Press(const char* button, bool held, bool& state) {
    // Only a change is sent: a pedal held for many frames gives one down, then one up when let go.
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

void AutoplayRider::OnDestroy() {
    if (!input_) return;
    Press("Accelerator", false, throttle_);
    Press("Brake", false, brake_);
    input_->SetAxis("Horizontal", 0.0f);
}

void AutoplayRider::Update() {
    if (!input_) return;
    if (throttleOnly) {
        Apply(AutoplayControls{.throttle = true});
        return;
    }
    if (!body_) {
        // The start point places the sled in the first frame.
        platform::Object* sled = FindWithTag("Player");
        body_ = sled ? sled->GetComponent<platform::Rigidbody2D>() : nullptr;
        if (!body_) return;
    }
    const bool airborne = RaceState::Of(*this).vielaIlmassa;
    const Ground ground = GroundBelow();
    // Touching the ground frees the next jump for a flip; until then the flag allows one a jump.
    if (!airborne) flippedThisJump_ = false;
    if (backFlips && airborne && !flipping_ && !flippedThisJump_ && body_->velocity().y > 0.0f &&
        FlipFits(ground.height)) {
        flipping_ = true;
        flippedThisJump_ = true;
        flipStartRotation_ = body_->rotation();
        ++flipsStarted_;
    }
    // The turn is compared unfolded: a difference folded into [-180, 180) could never reach the
    // default 300 degrees. Landing ends the flip early.
    if (flipping_ && (body_->rotation() - flipStartRotation_ >= limits.flipTurn || !airborne)) {
        flipping_ = false;
    }
    AutoplayView view;
    view.pitch = FoldDegrees(body_->rotation());
    view.angularVelocity = body_->angularVelocity();
    // Stricter than the race's own flag: with that flag set but the body only 1.0 m above the
    // snow, the rider still steers by the ground rules and the slope.
    view.airborne = airborne && ground.height > limits.airHeight;
    if (!view.airborne) view.groundSlope = ground.slope;
    view.flipping = flipping_;
    AutoplayControls controls = DecideAutoplay(view, limits);
    // Runs even when no brake is wanted, since that resets the count. With brakeDab 3, frames 1 to
    // 3 brake, 4 to 6 do not, and the seventh starts again at 1.
    controls.brake = DabBrake(controls.brake, view, limits, dabFrames_);
    Apply(controls);
}

}  // namespace kelkka
