// How a mesh is drawn: a named shader, a texture with an offset and a scale for its
// coordinates (a track scrolls by moving the offset), and a tint.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/render/Texture.h"

namespace platform {

class Reflector;

struct Material {
    Material() = default;
    explicit Material(std::string shader) : shader(std::move(shader)) {}

    std::string shader = "Sprites/Default";
    std::shared_ptr<Texture> mainTexture;
    glm::vec2 mainTextureOffset{0.0f};
    glm::vec2 mainTextureScale{1.0f};
    glm::vec4 color{1.0f};

    // The fields a renderer shows in scene data: shader, texture, textureOffset,
    // textureScale, color.
    void Reflect(Reflector& r);
};

}  // namespace platform
