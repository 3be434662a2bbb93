/*
 * Gives the reflector the sprite, its tint, its sorting order and both flips by name.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/Reflect.h"

namespace platform {

void SpriteRenderer::Reflect(Reflector& r) {
    r.Field("sprite", sprite);
    r.Field("color", color);
    r.Field("sortingOrder", sortingOrder);
    r.Field("flipX", flipX);
    r.Field("flipY", flipY);
}

}  // namespace platform
