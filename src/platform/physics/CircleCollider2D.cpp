/*
 * Builds one Box2D circle fixture from a radius and the inherited offset. A new radius goes
 * through Rebuild, and a radius of zero or less leaves no fixture.
 */
#include "platform/physics/CircleCollider2D.h"

#include "platform/physics/Box2DConvert.h"

namespace platform {

void CircleCollider2D::Reflect(Reflector& r) {
    Collider2D::Reflect(r);
    r.Field("radius", radius_);
}

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    Rebuild();
}

void CircleCollider2D::BuildShapes(const ShapeFrame& frame) {
    const float r = radius_ * frame.RadiusScale();
    if (r <= 0.0f) return;
    b2CircleShape shape;
    shape.m_p = platform::ToB2(frame.Point(offset()));
    shape.m_radius = r;
    AddShape(shape);
}

}  // namespace platform
