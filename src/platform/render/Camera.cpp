/*
 * Finds the main camera and converts points between world, viewport and screen space. The viewport
 * is the middle step: world to screen and back are chained through it. The pixel rectangle is
 * computed from the current screen size on each call, so a resize needs no update here.
 */
#include "platform/render/Camera.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/render/Screen.h"

namespace platform {

void Camera::Reflect(Reflector& r) {
    r.Field("orthographicSize", orthographicSize);
    r.Field("rect", rect);
    r.Field("backgroundColor", backgroundColor);
    r.Field("depth", depth);
}

Camera* Camera::main(const Engine& engine) {
    // Game code asks every frame, so walk the objects rather than build a list of them.
    for (const auto& o : engine.objects()) {
        if (o->tag != "MainCamera" || o->destroyed() || !o->activeInHierarchy()) continue;
        if (auto* camera = o->GetComponent<Camera>(); camera && camera->isActiveAndEnabled()) {
            return camera;
        }
    }
    return nullptr;
}

glm::vec2 Camera::ScreenSize() const {
    const Screen& screen = Screen::Of(engine());
    return {static_cast<float>(screen.width()), static_cast<float>(screen.height())};
}

glm::vec4 Camera::pixelRect() const {
    const glm::vec2 s = ScreenSize();
    // A rect of (0.125, 0, 0.75, 1) on a 1600 by 900 screen gives x 200, y 0, width 1200 and
    // height 900.
    return {rect.x * s.x, rect.y * s.y, rect.z * s.x, rect.w * s.y};
}

float Camera::aspect() const {
    const glm::vec4 p = pixelRect();
    // A viewport without height counts as square, which avoids dividing by zero.
    return p.w > 0.0f ? p.z / p.w : 1.0f;
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    // The view ignores the camera's scale: only where it is and how it is turned count.
    const glm::vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
    const float halfHeight = orthographicSize;
    const float halfWidth = orthographicSize * aspect();
    // With orthographicSize 5, a point 5 units above the camera's centre line gives 5 / 10 + 0.5 =
    // 1, the top edge. z stays in world units.
    return {local.x / (2.0f * halfWidth) + 0.5f, local.y / (2.0f * halfHeight) + 0.5f, local.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    const float halfHeight = orthographicSize;
    const float halfWidth = orthographicSize * aspect();
    // Undoes WorldToViewportPoint in reverse order: scale to world units, then turn, then move, so
    // both must change together.
    const glm::vec3 local{(viewport.x - 0.5f) * 2.0f * halfWidth,
                          (viewport.y - 0.5f) * 2.0f * halfHeight, viewport.z};
    return transform().position() + transform().rotation() * local;
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
    const glm::vec4 p = pixelRect();
    return {p.x + viewport.x * p.z, p.y + viewport.y * p.w, viewport.z};
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
    const glm::vec4 p = pixelRect();
    // Subtracting the corner first makes the rectangle's lower left (0, 0); points outside it fall
    // below 0 or above 1.
    return {(screen.x - p.x) / p.z, (screen.y - p.y) / p.w, screen.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

glm::vec4 ShownPicture(Engine& engine) {
    if (const Camera* camera = Camera::main(engine)) return camera->pixelRect();
    const Screen& screen = Screen::Of(engine);
    return {0.0f, 0.0f, static_cast<float>(screen.width()), static_cast<float>(screen.height())};
}

}  // namespace platform
