// Keeps the followed object at a fixed point of the screen: the camera's follow.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace platform {
class Camera;
}

namespace kelkka {

class SmoothFollow2D : public platform::Component {
public:
    std::string targetTag = "Player";
    platform::Handle<platform::Transform> target;
    // Where the target is held, as fractions of the viewport from the lower-left corner.
    glm::vec2 position{0.3f, 0.5f};
    glm::vec3 velocity{0.0f};

    void Start() override;
    void Update() override;
    void Reflect(platform::Reflector& r) override;

private:
    platform::Routine FindTarget();
    platform::Handle<platform::Camera> camera_;
};

}  // namespace kelkka
