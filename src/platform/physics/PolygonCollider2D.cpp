/*
 * Keeps an outline of points and, when shapes are built, adds the offset to each point before the
 * shape frame maps it, then passes the whole outline to AddPolygon.
 */
#include "platform/physics/PolygonCollider2D.h"

namespace platform {

void PolygonCollider2D::Reflect(Reflector& r) {
    Collider2D::Reflect(r);
    r.Field("points", points_);
}

void PolygonCollider2D::SetPoints(std::vector<glm::vec2> points) {
    points_ = std::move(points);
    Rebuild();
}

void PolygonCollider2D::BuildShapes(const ShapeFrame& frame) {
    std::vector<glm::vec2> outline;
    outline.reserve(points_.size());
    for (const glm::vec2& p : points_) outline.push_back(frame.Point(p + offset()));
    AddPolygon(outline);
}

}  // namespace platform
