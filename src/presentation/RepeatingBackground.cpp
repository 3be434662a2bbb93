/*
 * Takes its tile length from the box collider on its own object, then compares the object's world
 * x with it each frame.
 */
#include "presentation/RepeatingBackground.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/physics/BoxCollider2D.h"

namespace kelkka {

void RepeatingBackground::Reflect(platform::Reflector& r) {
    r.Field("groundHorizontalLength", groundHorizontalLength);
}

void RepeatingBackground::Awake() {
    // The collider's width replaces the length already in the field; without a collider the field
    // keeps its value.
    if (auto* box = GetComponent<platform::BoxCollider2D>()) groundHorizontalLength = box->size().x;
}

void RepeatingBackground::Update() {
    const glm::vec3 p = transform().position();
    if (p.x > groundHorizontalLength) {
        transform().SetPosition({p.x + 2.0f * groundHorizontalLength, p.y, 0.0f});
    }
}

}  // namespace kelkka
