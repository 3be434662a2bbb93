/*
 * Measures, thins and cuts outlines given as lists of corners. The convexity, crossing and
 * containment tests rest on the sign of Cross, which tells a left turn from a right one.
 * Triangulate first refuses crossing outlines, then makes the winding counter-clockwise, because
 * its corner and containment tests assume that, and clips one corner at a time.
 */
#include "platform/physics/PolygonShapes.h"

#include <algorithm>

namespace platform {

namespace {

float Cross(const glm::vec2& o, const glm::vec2& a, const glm::vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool InTriangle(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
    // Needs a counter-clockwise triangle; a point on an edge counts as inside.
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

bool SegmentsCross(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c, const glm::vec2& d) {
    const float d1 = Cross(a, b, c), d2 = Cross(a, b, d), d3 = Cross(c, d, a), d4 = Cross(c, d, b);
    return ((d1 > 0.0f) != (d2 > 0.0f)) && ((d3 > 0.0f) != (d4 > 0.0f)) && d1 != 0.0f &&
           d2 != 0.0f && d3 != 0.0f && d4 != 0.0f;
}

// No two edges that do not share a corner cross.
bool IsSimple(const std::vector<glm::vec2>& polygon) {
    const size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 2; j < n; ++j) {
            // The first and last edges share corner 0; other neighbours are already skipped by
            // starting j at i + 2.
            if (i == 0 && j == n - 1) continue;
            if (SegmentsCross(polygon[i], polygon[(i + 1) % n], polygon[j], polygon[(j + 1) % n])) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

float SignedArea2(const std::vector<glm::vec2>& polygon) {
    float area = 0.0f;
    for (size_t i = 0, n = polygon.size(); i < n; ++i) {
        const glm::vec2& a = polygon[i];
        const glm::vec2& b = polygon[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    return area;
}

bool IsConvex(const std::vector<glm::vec2>& polygon) {
    const size_t n = polygon.size();
    if (n < 3) return false;
    const float sign = SignedArea2(polygon) >= 0.0f ? 1.0f : -1.0f;
    for (size_t i = 0; i < n; ++i) {
        if (sign * Cross(polygon[i], polygon[(i + 1) % n], polygon[(i + 2) % n]) < 0.0f) {
            return false;
        }
    }
    return true;
}

std::vector<glm::vec2> WeldPoints(const std::vector<glm::vec2>& points, float minDistance,
                                  bool closed) {
    std::vector<glm::vec2> out;
    const float min2 = minDistance * minDistance;
    for (const glm::vec2& p : points) {
        // Measured from the last point kept: with a minimum of 1, points at 0, 0.6 and 1.2 along a
        // line leave 0 and 1.2.
        if (out.empty() || glm::dot(p - out.back(), p - out.back()) > min2) out.push_back(p);
    }
    if (closed && out.size() > 1 &&
        glm::dot(out.back() - out.front(), out.back() - out.front()) <= min2) {
        out.pop_back();
    }
    return out;
}

std::vector<Triangle2D> Triangulate(std::vector<glm::vec2> polygon) {
    std::vector<Triangle2D> triangles;
    if (polygon.size() < 3 || !IsSimple(polygon)) return triangles;
    if (SignedArea2(polygon) < 0.0f) std::reverse(polygon.begin(), polygon.end());
    // Each clip removes one corner: the square (0,0), (2,0), (2,2), (0,2) loses (0,0) first, and
    // the last three corners form the second triangle.
    while (polygon.size() > 3) {
        const size_t n = polygon.size();
        bool clipped = false;
        for (size_t i = 0; i < n && !clipped; ++i) {
            const glm::vec2& a = polygon[(i + n - 1) % n];
            const glm::vec2& b = polygon[i];
            const glm::vec2& c = polygon[(i + 1) % n];
            if (Cross(a, b, c) <= 0.0f) continue;  // a reflex corner is no ear
            bool empty = true;
            for (size_t j = 0; j < n && empty; ++j) {
                if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
                empty = !InTriangle(polygon[j], a, b, c);
            }
            if (!empty) continue;
            // The corners are copied before the erase, which shifts the elements a, b and c refer
            // to.
            triangles.push_back({a, b, c});
            polygon.erase(polygon.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        // No ear was found: the triangles cut so far are dropped, so a failed cut does not hand
        // back part of an outline.
        if (!clipped) return {};
    }
    if (Cross(polygon[0], polygon[1], polygon[2]) > 0.0f) {
        triangles.push_back({polygon[0], polygon[1], polygon[2]});
    }
    return triangles;
}

}  // namespace platform
