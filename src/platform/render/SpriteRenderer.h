// Draws a sprite at its object's transform, tinted by a colour; higher sorting orders
// draw over lower ones.
#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Sprite.h"

namespace platform {

class SpriteRenderer : public Component {
public:
    std::shared_ptr<Sprite> sprite;
    glm::vec4 color{1.0f};
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;

    void Reflect(Reflector& r) override;
};

}  // namespace platform
