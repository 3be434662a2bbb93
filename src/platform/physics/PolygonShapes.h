// Plane geometry for colliders: Box2D takes convex polygons of at most eight corners, so any
// other outline is cut into triangles first.
#pragma once

#include <array>
#include <glm/glm.hpp>
#include <vector>

namespace platform {

using Triangle2D = std::array<glm::vec2, 3>;

// Twice the signed area: positive for counter-clockwise corners.
float SignedArea2(const std::vector<glm::vec2>& polygon);
bool IsConvex(const std::vector<glm::vec2>& polygon);
// Drops each point closer than `minDistance` to the one kept before it (and, for a closed
// outline, the last point when it repeats the first).
std::vector<glm::vec2> WeldPoints(const std::vector<glm::vec2>& points, float minDistance,
                                  bool closed);
// Ear clipping of a simple polygon in either winding; empty when it cannot be cut (a
// self-crossing outline).
std::vector<Triangle2D> Triangulate(std::vector<glm::vec2> polygon);

}  // namespace platform
