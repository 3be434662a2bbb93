// Shifts background layers against the camera's motion by a share that grows with depth.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace kelkka {

class Parallaxing : public platform::Component {
public:
    std::vector<platform::Handle<platform::Transform>> backgrounds;
    std::vector<float> parallaxScales;  // made at start: minus each layer's z
    float smoothing = 1.0f;             // blend rate per second
    platform::Handle<platform::Transform> cam;
    glm::vec3 previousCamPos{0.0f};

    void Awake() override;
    void Start() override;
    void Update() override;
    void Reflect(platform::Reflector& r) override;
};

}  // namespace kelkka
