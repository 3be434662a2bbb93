/*
 * Builds two meshes from one polyline when the component awakes. Awake reads the edge collider's
 * points, and the fill and edge builders each derive a matching bottom line from their top line.
 * Both then go through Strip, which joins the two lines into triangles. The meshes are not rebuilt
 * later, so a collider changed afterwards keeps its old picture.
 */
#include "terrain/CourseGround.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"

namespace kelkka {

namespace {

void Strip(const std::vector<glm::vec2>& top, const std::vector<glm::vec2>& bottom,
           float textureWidth, platform::Mesh& mesh) {
    mesh.Clear();
    const size_t n = top.size();
    // The mesh is already cleared here, so a line of fewer than two points leaves it empty.
    if (n < 2 || bottom.size() != n) return;
    // Texture runs along the line by distance travelled, so steep parts do not stretch it.
    float u = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        // A step from (0, 0) to (3, 4) is 5 long, so with a texture width of 4 it advances u by
        // 1.25.
        if (i > 0) u += glm::length(top[i] - top[i - 1]) / textureWidth;
        mesh.vertices.emplace_back(top[i], 0.0f);
        mesh.vertices.emplace_back(bottom[i], 0.0f);
        mesh.uv.emplace_back(u, 1.0f);
        mesh.uv.emplace_back(u, 0.0f);
    }
    for (size_t i = 0; i + 1 < n; ++i) {
        // Each point added a top and then a bottom vertex, so point i owns vertices 2i and 2i + 1.
        // The winding holds for points running left to right.
        const int a = static_cast<int>(2 * i);
        // Two triangles a quad, counter-clockwise.
        mesh.triangles.insert(mesh.triangles.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
    }
    mesh.RecalculateBounds();
}

}  // namespace

void BuildGroundFill(const std::vector<glm::vec2>& points, float depth, float textureWidth,
                     platform::Mesh& mesh) {
    std::vector<glm::vec2> bottom;
    bottom.reserve(points.size());
    for (const auto& p : points) bottom.emplace_back(p.x, p.y - depth);
    Strip(points, bottom, textureWidth, mesh);
    // The fill's texture repeats in both directions: v follows height, not the strip.
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        // Replaces the coordinates Strip wrote: with a texture width of 8, a vertex at (16, -4)
        // gets (2, -0.5).
        mesh.uv[i] = glm::vec2(mesh.vertices[i].x, mesh.vertices[i].y) / textureWidth;
    }
}

std::vector<glm::vec2> BelowStreamed(std::vector<glm::vec2> points,
                                     const std::vector<glm::vec2>& streamed) {
    for (glm::vec2& p : points) {
        for (const glm::vec2& range : streamed) {
            // For a range of 10 to 20, a point at (15, 3) drops to y = 0, while (15, -2) and (10,
            // 3) stay.
            if (p.x > range.x && p.x < range.y) p.y = std::min(p.y, 0.0f);
        }
    }
    return points;
}

void BuildGroundEdge(const std::vector<glm::vec2>& points, float width, float textureWidth,
                     platform::Mesh& mesh) {
    std::vector<glm::vec2> bottom;
    bottom.reserve(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        // Hang the strip along the line's normal so it keeps its width on slopes.
        const glm::vec2 prev = points[i > 0 ? i - 1 : i];
        // An end point stands in for its own missing neighbour, so the direction there comes from
        // its single segment.
        const glm::vec2 next = points[i + 1 < points.size() ? i + 1 : i];
        glm::vec2 along = next - prev;
        // Normalizing a zero vector would give NaN, so coinciding neighbours count as level
        // ground.
        if (glm::length(along) < 1e-6f) along = {1.0f, 0.0f};
        along = glm::normalize(along);
        // The direction turned a quarter clockwise: level ground (1, 0) gives (0, -1). This points
        // down only while the line runs left to right.
        const glm::vec2 down(along.y, -along.x);
        bottom.push_back(points[i] + down * width);
    }
    Strip(points, bottom, textureWidth, mesh);
}

void CourseGround::Reflect(platform::Reflector& r) {
    r.Field("fill", fill);
    r.Field("edge", edge);
    r.Field("depth", depth);
    r.Field("edgeWidth", edgeWidth);
    r.Field("fillTextureWidth", fillTextureWidth);
    r.Field("edgeTextureWidth", edgeTextureWidth);
    r.Field("streamed", streamed);
}

void CourseGround::Awake() {
    auto* line = GetComponent<platform::EdgeCollider2D>();
    if (!line) {
        platform::LogError(object().Path() + ": CourseGround needs an EdgeCollider2D");
        return;
    }
    std::vector<glm::vec2> points = line->points();
    // The collider holds its offset apart from its points, so it is added to draw the snow where
    // the line collides.
    for (auto& p : points) p += line->offset();
    // BelowStreamed works on its own copy, which leaves the points at full height for the edge
    // strip.
    if (fill) BuildGroundFill(BelowStreamed(points, streamed), depth, fillTextureWidth, *fill->mesh);
    if (edge) BuildGroundEdge(points, edgeWidth, edgeTextureWidth, *edge->mesh);
}

}  // namespace kelkka
