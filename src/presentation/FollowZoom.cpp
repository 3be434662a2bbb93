#include "presentation/FollowZoom.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Reflect.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "presentation/SmoothFollow2D.h"

namespace kelkka {

void FollowZoom::Reflect(platform::Reflector& r) {
    r.Field("targetTag", targetTag);
    r.Field("minSize", settings.minSize);
    r.Field("maxSize", settings.maxSize);
    r.Field("leadSeconds", settings.leadSeconds);
    r.Field("groundMargin", settings.groundMargin);
    r.Field("smoothTime", settings.smoothTime);
    r.Field("maxRate", settings.maxRate);
    r.Field("lookAhead", lookAhead);
    r.Field("horizon", horizon);
    r.Field("horizonLift", horizonLift);
    r.Field("horizonSmoothTime", horizonSmoothTime);
}

void FollowZoom::Start() {
    camera_ = GetComponent<platform::Camera>();
    follow_ = GetComponent<SmoothFollow2D>();
    if (camera_) baseSize_ = camera_->orthographicSize;
}

float FollowZoom::GroundBelow(const glm::vec2& from, float speed) {
    auto* world = engine().GetSystem<platform::PhysicsWorld>();
    if (!world) return 0.0f;
    const auto ground = platform::LayerMask({"Ground"});
    float deepest = 0.0f;
    for (float ahead : {0.0f, 0.5f * lookAhead, lookAhead}) {
        const glm::vec2 origin{from.x + speed * ahead, from.y};
        platform::RaycastHit2D hit;
        if (world->Raycast(origin, {0.0f, -1.0f}, 2.0f * settings.maxSize, ground, hit)) {
            deepest = std::max(deepest, hit.distance);
        }
    }
    return deepest;
}

// The lowest snow across the view, found by rays down from its top edge at a few points,
// eased so the layers do not jump when a dip scrolls in.
void FollowZoom::PlaceHorizon(const ZoomView& view, const glm::vec2& target, float scale) {
    auto* world = engine().GetSystem<platform::PhysicsWorld>();
    if (!horizon || !world) return;
    const float size = camera_->orthographicSize;
    const ViewCentre centre = FollowedCentre(view, target.x, target.y, size);
    const float halfWidth = size * view.aspect;
    const auto ground = platform::LayerMask({"Ground"});
    constexpr int kSamples = 9;
    // Where the snow is below the view (or missing), the layers must reach the bottom edge.
    const float bottom = centre.y - size;
    float lowest = centre.y + size;
    for (int i = 0; i < kSamples; ++i) {
        const glm::vec2 origin{centre.x - halfWidth + 2.0f * halfWidth * i / (kSamples - 1), centre.y + size};
        platform::RaycastHit2D hit;
        const bool found = world->Raycast(origin, {0.0f, -1.0f}, 2.0f * size, ground, hit);
        lowest = std::min(lowest, found ? hit.point.y : bottom);
    }
    const float blend = horizonSeen_ ? std::min(1.0f, time().deltaTime() / std::max(horizonSmoothTime, 1e-3f)) : 1.0f;
    horizonY_ += (lowest - horizonY_) * blend;
    horizonSeen_ = true;
    glm::vec3 p = horizon->localPosition();
    p.y = (horizonY_ - centre.y) / scale + horizonLift;
    horizon->SetLocalPosition(p);
}

// Runs before the follow (it comes first on the camera), so the follow places the camera
// with this frame's size and the sled sits at its point of the screen in every frame.
void FollowZoom::Update() {
    if (!camera_ || baseSize_ <= 0.0f) return;
    if (!body_) {
        platform::Object* target = FindWithTag(targetTag);
        body_ = target ? target->GetComponent<platform::Rigidbody2D>() : nullptr;
        if (!body_) return;
    }
    if (body_->object().destroyed()) {
        body_ = nullptr;
        return;
    }
    ZoomView view;
    view.speed = body_->velocity().x;
    view.groundBelow = GroundBelow(body_->position(), view.speed);
    view.aspect = camera_->aspect();
    if (follow_) {
        view.heldX = follow_->position.x;
        view.heldY = follow_->position.y;
    }
    const float goal = ZoomGoal(view, settings);
    camera_->orthographicSize =
        EaseZoom(camera_->orthographicSize, goal, rate_, time().deltaTime(), settings);
    const float scale = camera_->orthographicSize / baseSize_;
    transform().SetLocalScale({scale, scale, 1.0f});
    PlaceHorizon(view, body_->position(), scale);
}

}  // namespace kelkka
