// Zooms the race camera out with speed and height: the way ahead stays on screen at any
// speed, and the ground under the sled stays in view on jumps. The sky and the background
// layers under the camera scale with the view, so they keep filling it, and the layers'
// base (`horizon`) is set down on the lowest snow in view, so the hills never float over it.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "presentation/ZoomRules.h"

namespace platform {
class Camera;
class Rigidbody2D;
}  // namespace platform

namespace kelkka {

class SmoothFollow2D;

class FollowZoom : public platform::Component {
public:
    std::string targetTag = "Player";
    ZoomSettings settings;
    // The ground is looked for under the target and under where it will be this many
    // seconds on, so the view widens before a drop rather than after it.
    float lookAhead = 0.8f;
    // The background layers' parent, and the height of its base over the lowest snow in view
    // in the camera's unscaled units (the layers' own art sits on y = 0 of it).
    platform::Handle<platform::Transform> horizon;
    float horizonLift = 1.0f;
    float horizonSmoothTime = 0.4f;  // seconds; the lowest snow jumps as the terrain scrolls

    void Start() override;
    void Update() override;
    void Reflect(platform::Reflector& r) override;

private:
    float GroundBelow(const glm::vec2& from, float speed);
    void PlaceHorizon(const ZoomView& view, const glm::vec2& target, float scale);
    platform::Handle<platform::Camera> camera_;
    platform::Handle<SmoothFollow2D> follow_;
    platform::Handle<platform::Rigidbody2D> body_;
    float baseSize_ = 0.0f;
    float rate_ = 0.0f;
    float horizonY_ = 0.0f;  // world height of the lowest snow in view, eased
    bool horizonSeen_ = false;
};

}  // namespace kelkka
