// Scrolls a background by the sled's speed: still below 20 units a second, a fixed scroll
// rate at or above it.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace kelkka {

class Done_BGScroller : public platform::Component {
public:
    float tileSizeX = 1.0f;  // the scroll offset wraps after this length
    float Vauhti5 = 0.0f;    // this frame's scroll speed: 0 or 20
    glm::vec3 startPosition{0.0f};

    void Start() override;
    void Update() override;
    void Reflect(platform::Reflector& r) override;
};

}  // namespace kelkka
