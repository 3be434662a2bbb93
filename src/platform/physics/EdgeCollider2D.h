// An open line through "points" (moved by "offset"): the course ground. It stops bodies from
// either side, and bodies slide over its corners without catching on them.
#pragma once

#include <vector>

#include "platform/physics/Collider2D.h"

namespace platform {

class EdgeCollider2D : public Collider2D {
public:
    void Reflect(Reflector& r) override;

    const std::vector<glm::vec2>& points() const { return points_; }
    void SetPoints(std::vector<glm::vec2> points);

protected:
    void BuildShapes(const ShapeFrame& frame) override;

private:
    std::vector<glm::vec2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
};

}  // namespace platform
