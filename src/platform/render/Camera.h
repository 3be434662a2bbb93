// The orthographic camera: how much of the world it shows (orthographic size, the half
// height of the view in world units), where on the screen it draws (its viewport
// rectangle), and conversions between world, viewport and screen points.
//
// Viewport points run from (0, 0) at the lower left of the camera's rectangle to (1, 1) at
// its upper right; screen points are pixels from the lower left of the screen; z is the
// distance in front of the camera, which looks along +z.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace platform {

class Camera : public Component {
public:
    float orthographicSize = 5.0f;
    // x, y, width, height as fractions of the screen.
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};
    glm::vec4 backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    // Cameras draw in increasing depth.
    float depth = 0.0f;

    void Reflect(Reflector& r) override;

    // The first enabled camera on an active object tagged "MainCamera", or nullptr.
    static Camera* main(const Engine& engine);

    // Width over height of the viewport in pixels.
    float aspect() const;
    // The viewport in pixels: x, y, width, height.
    glm::vec4 pixelRect() const;

    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;

private:
    glm::vec2 ScreenSize() const;
};

// The part of the screen the picture is shown in, in pixels: the main camera's viewport, or
// the whole screen without one. The interface lays out in it, so a letterboxed picture keeps
// its buttons and figures on the picture rather than on the bars.
glm::vec4 ShownPicture(Engine& engine);

}  // namespace platform
