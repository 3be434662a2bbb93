#include "platform/physics/EdgeCollider2D.h"

#include <algorithm>

#include "platform/physics/Box2DConvert.h"
#include "platform/physics/PolygonShapes.h"

namespace platform {

void EdgeCollider2D::Reflect(Reflector& r) {
    Collider2D::Reflect(r);
    r.Field("points", points_);
}

void EdgeCollider2D::SetPoints(std::vector<glm::vec2> points) {
    points_ = std::move(points);
    Rebuild();
}

void EdgeCollider2D::BuildShapes(const ShapeFrame& frame) {
    std::vector<glm::vec2> mapped;
    mapped.reserve(points_.size());
    for (const glm::vec2& p : points_) mapped.push_back(frame.Point(p + offset()));
    const std::vector<glm::vec2> line = WeldPoints(mapped, b2_linearSlop, false);
    if (line.size() < 2) return;
    std::vector<b2Vec2> v(line.size());
    std::transform(line.begin(), line.end(), v.begin(), [](const glm::vec2& p) { return ToB2(p); });
    // A Box2D chain stops bodies on one side only, with smooth corners; two chains back to
    // back stop them on both. The end points carry on straight.
    for (int pass = 0; pass < 2; ++pass) {
        const size_t n = v.size();
        b2ChainShape chain;
        chain.CreateChain(v.data(), static_cast<int32>(n), 2.0f * v[0] - v[1],
                          2.0f * v[n - 1] - v[n - 2]);
        AddShape(chain);
        std::reverse(v.begin(), v.end());
    }
}

}  // namespace platform
