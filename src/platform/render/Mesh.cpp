/*
 * Empties a mesh and derives its bounds and normals from its vertices and triangles. Neither is
 * refreshed by itself, so call the recalculation again after changing the positions.
 */
#include "platform/render/Mesh.h"

#include <algorithm>

namespace platform {

void Mesh::Clear() {
    vertices.clear();
    triangles.clear();
    uv.clear();
    normals.clear();
    boneWeights.clear();
    bindposes.clear();
    bounds = {};
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = {};
        return;
    }
    // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
    glm::vec3 lo = vertices.front();
    glm::vec3 hi = vertices.front();
    for (const glm::vec3& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds.center = (lo + hi) * 0.5f;
    bounds.size = hi - lo;
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), glm::vec3(0.0f));
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        // The cross product is twice the triangle's area long, so big triangles weigh more.
        const glm::vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (glm::vec3& n : normals) {
        const float length = glm::length(n);
        // Vertices without a triangle, or whose normals cancel out, have no direction to normalise
        // and get -z.
        n = length > 0.0f ? n / length : glm::vec3(0.0f, 0.0f, -1.0f);
    }
}

}  // namespace platform
