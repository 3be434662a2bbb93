// A loose prop the player slings with the pointer: the pull away from where the drag began
// becomes a force when it is let go. It floats, held on the vertical line x = lockPos,
// until it first touches something; the space key restarts the scene.
#pragma once

#include <glm/glm.hpp>
#include <optional>

#include "platform/core/Component.h"

namespace platform {
class PointerInput;
class Rigidbody2D;
class VirtualInput;
}  // namespace platform

namespace kelkka {

class Collide : public platform::Component {
public:
    glm::vec2 initialPosition{0.0f};  // own position when the drag began
    glm::vec2 finalPosition{0.0f};    // own position when the drag ended
    glm::vec3 offset{0.0f};           // own position minus the pointer's world point at the press
    float lockPos = 0.0f;             // the x the prop is held at
    bool straight = true;             // still held on x = lockPos; its first collision clears it
    float springFactor = 0.0f;        // force per unit of pull

    void Reflect(platform::Reflector& r) override;
    void Start() override;
    void Update() override;
    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;
    void OnCollisionEnter2D(const platform::Collision2D& collision) override;

private:
    // The world point under the pointer, at the main camera's depth; none without a camera.
    std::optional<glm::vec3> PointerInWorld() const;

    platform::Handle<platform::Rigidbody2D> body_;
    const platform::VirtualInput* input_ = nullptr;
    const platform::PointerInput* pointers_ = nullptr;
};

}  // namespace kelkka
