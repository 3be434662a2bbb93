/*
 * Moves a prop by hand between press and release, then hands it to physics. The press stores the
 * start position and the grab offset, the drag keeps that offset to the pointer, and the release
 * turns the two stored positions into a force. Update holds x until the first collision clears the
 * flag.
 */
#include "props/Collide.h"

#include "platform/core/Engine.h"
#include "platform/core/OwnPart.h"
#include "platform/core/Reflect.h"
#include "platform/input/VirtualInput.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/pointer/PointerInput.h"
#include "platform/render/Camera.h"
#include "props/PropsRules.h"

namespace kelkka {

void Collide::Reflect(platform::Reflector& r) {
    r.Field("initialPosition", initialPosition);
    r.Field("finalPosition", finalPosition);
    r.Field("offset", offset);
    r.Field("lockPos", lockPos);
    r.Field("straight", straight);
    r.Field("springFactor", springFactor);
}

void Collide::Start() {
    body_ = platform::OwnPart<platform::Rigidbody2D>(*this, "Rigidbody2D");
    input_ = engine().GetSystem<platform::VirtualInput>();
    pointers_ = engine().GetSystem<platform::PointerInput>();
    // Gravity stays off until OnMouseUp turns it on, so the prop floats before its first release.
    body_->SetGravityScale(0.0f);
}

void Collide::Update() {
    if (input_ && input_->GetKeyDown("space")) engine().ReloadScene();
    if (straight) {
        const glm::vec3 p = transform().position();
        // The body's y is kept, so the prop can still move up and down the line.
        transform().SetPosition({lockPos, p.y, 0.0f});
    }
}

std::optional<glm::vec3> Collide::PointerInWorld() const {
    // A press reaches a collider only through the main camera, but the camera may go while
    // the prop is held.
    const platform::Camera* camera = platform::Camera::main(engine());
    if (!camera || !pointers_) return std::nullopt;
    const glm::vec2 screen = pointers_->mousePosition();
    return camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
}

void Collide::OnMouseDown() {
    const glm::vec3 p = transform().position();
    initialPosition = {p.x, p.y};
    // Keeping the offset stops the prop from jumping its centre to the pointer. Without a camera
    // the previous offset stays.
    if (const auto pointer = PointerInWorld()) offset = p - *pointer;
}

void Collide::OnMouseDrag() {
    if (const auto pointer = PointerInWorld()) transform().SetPosition(*pointer + offset);
}

// Uses the start stored by OnMouseDown, so the press must come first.
void Collide::OnMouseUp() {
    const glm::vec3 p = transform().position();
    finalPosition = {p.x, p.y};
    // A force for the next step, not an impulse: the pull is a spring let go.
    body_->AddForce(SlingForce(initialPosition, finalPosition, springFactor));
    body_->SetGravityScale(1.0f);
}

void Collide::OnCollisionEnter2D(const platform::Collision2D& /*collision*/) { straight = false; }

}  // namespace kelkka
