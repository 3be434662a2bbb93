// A picture to draw: a rectangle of a texture, its pivot and how many pixels make one
// world unit. Loaded by path from data/ ("sprites/coin", the extension optional) as the
// whole picture with a centred pivot and 100 pixels per unit.
#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <memory>

#include "platform/render/Texture.h"

namespace platform {

class Sprite {
public:
    static constexpr float kDefaultPixelsPerUnit = 100.0f;

    std::shared_ptr<Texture> texture;
    // x, y, width, height in texture pixels.
    glm::vec4 rect{0.0f};
    // A fraction of the rectangle: (0, 0) lower left, (0.5, 0.5) centre.
    glm::vec2 pivot{0.5f};
    float pixelsPerUnit = kDefaultPixelsPerUnit;

    // The sprite's size in world units, before any scaling.
    glm::vec2 boundsSize() const { return glm::vec2(rect.z, rect.w) / pixelsPerUnit; }

    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, const glm::vec4& rect,
                                          const glm::vec2& pivot,
                                          float pixelsPerUnit = kDefaultPixelsPerUnit);
    static std::shared_ptr<Sprite> LoadResource(const std::filesystem::path& file);
};

}  // namespace platform
