#include "platform/render_sdl/CoverMap.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Spans that meet along an edge two triangles share are computed from its ends in either
// order; they may miss each other by rounding only.
constexpr float kJoin = 0.01f;
constexpr glm::vec2 kNoRun{1.0f, 0.0f};

bool HasRun(const glm::vec2& run) { return run.x <= run.y; }

}  // namespace

void CoverMap::Reset(float x0, float x1, float bottom) {
    x0_ = std::floor(x0);
    bottom_ = bottom;
    const size_t columns = static_cast<size_t>(std::max(0.0f, std::ceil(x1) - x0_));
    from_.assign(columns, bottom);
    loose_.assign(columns, kNoRun);
}

float CoverMap::CoveredFrom(float xa, float xb) const {
    if (from_.empty()) return bottom_;
    const int n = static_cast<int>(from_.size());
    // Every column the span touches; a column outside the map is never covered.
    const int first = static_cast<int>(std::floor(std::min(xa, xb) - x0_));
    const int last = static_cast<int>(std::ceil(std::max(xa, xb) - x0_));
    if (first < 0 || last > n) return bottom_;
    float from = -1e30f;
    for (int c = first; c < std::max(last, first + 1) && c < n; ++c) {
        from = std::max(from, from_[static_cast<size_t>(c)]);
    }
    return from;
}

void CoverMap::AddSpan(int column, float top, float bottom) {
    if (column < 0 || static_cast<size_t>(column) >= from_.size() || top >= bottom) return;
    float& from = from_[static_cast<size_t>(column)];
    glm::vec2& loose = loose_[static_cast<size_t>(column)];
    if (bottom >= from - kJoin) {
        from = std::min(from, top);
    } else if (!HasRun(loose)) {
        loose = {top, bottom};
    } else if (bottom >= loose.x - kJoin && top <= loose.y + kJoin) {
        loose = {std::min(loose.x, top), std::max(loose.y, bottom)};
    } else if (bottom > loose.y) {
        loose = {top, bottom};  // keep the run nearer the covered part
    }
    if (HasRun(loose) && loose.y >= from - kJoin) {
        from = std::min(from, loose.x);
        loose = kNoRun;
    }
}

void CoverMap::AddRect(float xa, float xb, float top, float bottom) {
    // The columns whose centre lies inside.
    const int first = static_cast<int>(std::ceil(std::min(xa, xb) - x0_ - 0.5f));
    const int last = static_cast<int>(std::floor(std::max(xa, xb) - x0_ - 0.5f));
    for (int c = std::max(first, 0); c <= last; ++c) AddSpan(c, top, bottom);
}

void CoverMap::AddTriangles(const std::vector<glm::vec2>& corners) {
    for (size_t i = 0; i + 2 < corners.size(); i += 3) {
        const glm::vec2 p[3] = {corners[i], corners[i + 1], corners[i + 2]};
        const float lo = std::min({p[0].x, p[1].x, p[2].x});
        const float hi = std::max({p[0].x, p[1].x, p[2].x});
        const int first = std::max(0, static_cast<int>(std::ceil(lo - x0_ - 0.5f)));
        const int last = std::min(static_cast<int>(from_.size()) - 1,
                                  static_cast<int>(std::floor(hi - x0_ - 0.5f)));
        for (int c = first; c <= last; ++c) {
            const float x = x0_ + static_cast<float>(c) + 0.5f;
            float top = 1e30f, bottom = -1e30f;
            for (int e = 0; e < 3; ++e) {
                const glm::vec2& a = p[e];
                const glm::vec2& b = p[(e + 1) % 3];
                if ((x < a.x && x < b.x) || (x > a.x && x > b.x)) continue;
                // Worked out from the left end, as the neighbour sharing the edge does.
                const glm::vec2& l = a.x <= b.x ? a : b;
                const glm::vec2& r = a.x <= b.x ? b : a;
                if (r.x > l.x) {
                    const float y = l.y + (r.y - l.y) * ((x - l.x) / (r.x - l.x));
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                } else {  // a vertical edge on the column's centre
                    top = std::min(top, std::min(l.y, r.y));
                    bottom = std::max(bottom, std::max(l.y, r.y));
                }
            }
            AddSpan(c, top, bottom);
        }
    }
}

}  // namespace platform
