// A point light, drawn as a glow: brighter with intensity, wider with range.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace platform {

class Light : public Component {
public:
    glm::vec4 color{1.0f};
    float intensity = 1.0f;
    float range = 10.0f;  // world units

    void Reflect(Reflector& r) override;
};

}  // namespace platform
