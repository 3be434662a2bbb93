/*
 * Start picks the camera and launches a routine that finds the target by tag; until it is found,
 * Update does nothing. From then on each Update shifts this object so that the target lands on its
 * chosen viewport point.
 */
#include "presentation/SmoothFollow2D.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/render/Camera.h"
#include "presentation/Smoothing.h"

namespace kelkka {

void SmoothFollow2D::Reflect(platform::Reflector& r) {
    r.Field("targetTag", targetTag);
    r.Field("target", target);
    r.Field("position", position);
}

void SmoothFollow2D::Start() {
    camera_ = GetComponent<platform::Camera>();
    if (!camera_) camera_ = platform::Camera::main(engine());
    StartRoutine("FindTarget", FindTarget());
}

// The sled is placed during the first frame; look for it once that frame is over.
platform::Routine SmoothFollow2D::FindTarget() {
    co_await platform::EndOfFrame{};
    if (platform::Object* o = FindWithTag(targetTag)) target = &o->transform();
}

void SmoothFollow2D::Update() {
    if (!target || !camera_ || target->object().destroyed()) return;
    const glm::vec3 targetPos = target->position();
    const float depth = camera_->WorldToViewportPoint(targetPos).z;
    // The held point is taken at the target's own depth, so the difference is a pure shift in the
    // view plane. If the target is at x 10 and the held point at x 8, the camera moves by 2.
    const glm::vec3 held = camera_->ViewportToWorldPoint({position.x, position.y, depth});
    const glm::vec3 destination = transform().position() + (targetPos - held);
    // SmoothDamp raises the zero smooth time to 0.0001 s, so the follow practically arrives within
    // one frame.
    transform().SetPosition(
        SmoothDamp(transform().position(), destination, velocity, 0.0f, time().deltaTime()));
}

}  // namespace kelkka
