// Letterboxes the camera on its object to a fixed aspect (16:9 by default) once the stored
// resolution choice is applied.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/render/Camera.h"

namespace kelkka {

class CameraCrop : public platform::Component {
public:
    glm::vec2 targetAspect{16.0f, 9.0f};
    platform::Handle<platform::Camera> _camera;

    void Reflect(platform::Reflector& r) override;
    void Awake() override;
    void Start() override;

    // Fits the camera's viewport to targetAspect on the screen as it is now.
    void UpdateCrop();
};

}  // namespace kelkka
