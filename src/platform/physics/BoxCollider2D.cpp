/*
 * Describes a box by its size around the collider's offset, and rebuilds the collider when the
 * size is set.
 */
#include "platform/physics/BoxCollider2D.h"

namespace platform {

void BoxCollider2D::Reflect(Reflector& r) {
    Collider2D::Reflect(r);
    r.Field("size", size_);
}

void BoxCollider2D::SetSize(const glm::vec2& size) {
    size_ = size;
    Rebuild();
}

void BoxCollider2D::BuildShapes(const ShapeFrame& frame) {
    // Half extents: a size of 2 by 1 puts corners at ±1 and ±0.5.
    const glm::vec2 h = size_ * 0.5f;
    const glm::vec2 o = offset();
    AddPolygon({frame.Point(o + glm::vec2(-h.x, -h.y)), frame.Point(o + glm::vec2(h.x, -h.y)),
                frame.Point(o + glm::vec2(h.x, h.y)), frame.Point(o + glm::vec2(-h.x, h.y))});
}

}  // namespace platform
