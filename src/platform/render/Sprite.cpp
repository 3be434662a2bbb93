/*
 * Builds sprites either from a given part of a texture or from a whole picture file.
 */
#include "platform/render/Sprite.h"

namespace platform {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, const glm::vec4& rect,
                                       const glm::vec2& pivot, float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::move(texture);
    sprite->rect = rect;
    sprite->pivot = pivot;
    // boundsSize divides by this, so it must not be zero.
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::LoadResource(const std::filesystem::path& file) {
    std::shared_ptr<Texture> texture = Texture::LoadResource(file);
    if (!texture) return nullptr;
    // The size is read before the texture is moved into Create, which leaves the local pointer
    // null. A 200 x 100 picture becomes 2 x 1 world units.
    const glm::vec4 whole(0.0f, 0.0f, static_cast<float>(texture->width),
                          static_cast<float>(texture->height));
    return Create(std::move(texture), whole, glm::vec2(0.5f));
}

}  // namespace platform
