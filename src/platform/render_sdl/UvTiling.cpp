#include "platform/render_sdl/UvTiling.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {

namespace {

// Rounding noise at a tile edge must not make a sliver of the next tile.
constexpr float kEdge = 1e-4f;

// A convex polygon of at most 3 + 4 vertices: a triangle cut by four lines.
struct Polygon {
    std::array<TiledVertex, 8> v;
    int n = 0;
};

TiledVertex Lerp(const TiledVertex& a, const TiledVertex& b, float t) {
    return {a.position + (b.position - a.position) * t, a.uv + (b.uv - a.uv) * t};
}

float Coordinate(const TiledVertex& v, bool onPosition, int axis) {
    return onPosition ? v.position[axis] : v.uv[axis];
}

// Keeps the part where sign * (coordinate - bound) >= 0, the coordinate being a texture
// coordinate or, onPosition, a position.
Polygon Clip(const Polygon& in, int axis, float bound, float sign, bool onPosition = false) {
    Polygon out;
    for (int i = 0; i < in.n; ++i) {
        const TiledVertex& p = in.v[static_cast<size_t>(i)];
        const TiledVertex& q = in.v[static_cast<size_t>((i + 1) % in.n)];
        const float dp = sign * (Coordinate(p, onPosition, axis) - bound);
        const float dq = sign * (Coordinate(q, onPosition, axis) - bound);
        if (dp >= 0.0f) out.v[static_cast<size_t>(out.n++)] = p;
        if ((dp >= 0.0f) != (dq >= 0.0f)) {
            // Neighbouring pieces meet this edge from opposite directions; working it out
            // from the same end gives both the same bits, so no crack opens between them.
            const bool forward = p.position.x < q.position.x ||
                                 (p.position.x == q.position.x && p.position.y < q.position.y);
            out.v[static_cast<size_t>(out.n++)] =
                forward ? Lerp(p, q, dp / (dp - dq)) : Lerp(q, p, dq / (dq - dp));
        }
    }
    return out;
}

void AppendFan(const Polygon& polygon, std::vector<TiledVertex>& out) {
    for (int k = 1; k + 1 < polygon.n; ++k) {
        out.insert(out.end(), {polygon.v[0], polygon.v[static_cast<size_t>(k)],
                               polygon.v[static_cast<size_t>(k + 1)]});
    }
}

// How far the texture coordinates move over half a pixel of the triangle, per axis.
glm::vec2 HalfPixelInUv(const TiledVertex& a, const TiledVertex& b, const TiledVertex& c) {
    const glm::mat2 positions(b.position - a.position, c.position - a.position);
    const float det = glm::determinant(positions);
    if (std::abs(det) < 1e-6f) return glm::vec2(0.0f);
    const glm::mat2 uvs(b.uv - a.uv, c.uv - a.uv);
    const glm::mat2 gradient = uvs * glm::inverse(positions);  // columns: d/dx, d/dy
    return 0.5f * (glm::abs(gradient[0]) + glm::abs(gradient[1]));
}

bool Inside(const TiledVertex& v) {
    return v.uv.x >= -kEdge && v.uv.x <= 1.0f + kEdge && v.uv.y >= -kEdge && v.uv.y <= 1.0f + kEdge;
}

TiledVertex Clamped(TiledVertex v) {
    v.uv = glm::clamp(v.uv, glm::vec2(0.0f), glm::vec2(1.0f));
    return v;
}

}  // namespace

void TileTriangle(const TiledVertex& a, const TiledVertex& b, const TiledVertex& c,
                  std::vector<TiledVertex>& out, int maxTiles) {
    if (Inside(a) && Inside(b) && Inside(c)) {
        out.insert(out.end(), {Clamped(a), Clamped(b), Clamped(c)});
        return;
    }
    const glm::vec2 lo = glm::min(glm::min(a.uv, b.uv), c.uv);
    const glm::vec2 hi = glm::max(glm::max(a.uv, b.uv), c.uv);
    const int u0 = static_cast<int>(std::floor(lo.x + kEdge));
    const int u1 = static_cast<int>(std::ceil(hi.x - kEdge));
    const int v0 = static_cast<int>(std::floor(lo.y + kEdge));
    const int v1 = static_cast<int>(std::ceil(hi.y - kEdge));
    if (static_cast<long long>(u1 - u0) * (v1 - v0) > maxTiles) {
        out.insert(out.end(), {Clamped(a), Clamped(b), Clamped(c)});
        return;
    }
    Polygon triangle;
    triangle.v[0] = a;
    triangle.v[1] = b;
    triangle.v[2] = c;
    triangle.n = 3;
    // Neighbouring pieces overlap by half a pixel: SDL's software rasteriser rounds corners
    // to half pixels, which could otherwise open a crack along a cut.
    const glm::vec2 overlap = HalfPixelInUv(a, b, c);
    for (int i = u0; i < std::max(u1, u0 + 1); ++i) {
        const Polygon column = Clip(Clip(triangle, 0, static_cast<float>(i) - overlap.x, 1.0f), 0,
                                    static_cast<float>(i + 1) + overlap.x, -1.0f);
        if (column.n < 3) continue;
        for (int j = v0; j < std::max(v1, v0 + 1); ++j) {
            Polygon cell = Clip(Clip(column, 1, static_cast<float>(j) - overlap.y, 1.0f), 1,
                                static_cast<float>(j + 1) + overlap.y, -1.0f);
            if (cell.n < 3) continue;
            const glm::vec2 tile(static_cast<float>(i), static_cast<float>(j));
            for (int k = 0; k < cell.n; ++k) {
                cell.v[static_cast<size_t>(k)].uv -= tile;
                cell.v[static_cast<size_t>(k)] = Clamped(cell.v[static_cast<size_t>(k)]);
            }
            AppendFan(cell, out);
        }
    }
}

void ClipTriangle(const TiledVertex& a, const TiledVertex& b, const TiledVertex& c,
                  const glm::vec4& rect, std::vector<TiledVertex>& out) {
    const auto inside = [&](const TiledVertex& v) {
        return v.position.x >= rect.x && v.position.x <= rect.z && v.position.y >= rect.y &&
               v.position.y <= rect.w;
    };
    if (inside(a) && inside(b) && inside(c)) {
        out.insert(out.end(), {a, b, c});
        return;
    }
    // Most of a course's ground lies wholly beyond one edge of the view.
    const glm::vec2 lo = glm::min(a.position, glm::min(b.position, c.position));
    const glm::vec2 hi = glm::max(a.position, glm::max(b.position, c.position));
    if (hi.x < rect.x || lo.x > rect.z || hi.y < rect.y || lo.y > rect.w) return;
    Polygon p;
    p.v[0] = a;
    p.v[1] = b;
    p.v[2] = c;
    p.n = 3;
    p = Clip(p, 0, rect.x, 1.0f, true);
    p = Clip(p, 0, rect.z, -1.0f, true);
    p = Clip(p, 1, rect.y, 1.0f, true);
    p = Clip(p, 1, rect.w, -1.0f, true);
    if (p.n >= 3) AppendFan(p, out);
}

}  // namespace platform
