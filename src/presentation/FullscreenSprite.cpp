/*
 * Scales the sprite uniformly by the factor from FullscreenFactor and puts its object at the world
 * origin. Without a main camera, a renderer or a sprite, the object stays as it was.
 */
#include "presentation/FullscreenSprite.h"

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "presentation/ScreenFitting.h"

namespace kelkka {

void FullscreenSprite::Start() {
    const platform::Camera* camera = platform::Camera::main(engine());
    const auto* renderer = GetComponent<platform::SpriteRenderer>();
    if (!camera || !renderer || !renderer->sprite) return;
    const float viewHeight = 2.0f * camera->orthographicSize;
    const float viewWidth = viewHeight * camera->aspect();
    // The orthographic size is half the view height: size 5 at aspect 1.6 gives a view 16 wide and
    // 10 high, and a sprite 8 wide gets factor 2.
    const float f = FullscreenFactor(viewWidth, viewHeight, renderer->sprite->boundsSize());
    const glm::vec3 k = transform().localScale();
    transform().SetPosition(glm::vec3(0.0f));
    transform().SetLocalScale({k.x * f, k.y * f, 0.0f});
}

}  // namespace kelkka
