#include "race/TouchKeepClear.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace kelkka {

namespace {

bool Overlaps(glm::vec2 centre, float half, const glm::vec4& r) {
    return centre.x + half > r.x && centre.x - half < r.x + r.z && centre.y + half > r.y &&
           centre.y - half < r.y + r.w;
}

}  // namespace

platform::TouchPlacement KeepClear(platform::TouchPlacement placement, glm::vec2 screen, float hudBottom,
                                   glm::vec4 bar, std::span<const glm::vec4> others) {
    const glm::vec2 area(screen.x, std::clamp(hudBottom, 0.0f, screen.y));
    platform::TouchPlacement p = platform::ClampPlacement(placement, area);
    const float half = p.size / 2.0f;
    // Other controls are kept a little further off, so a thumb between two hits one of them.
    constexpr float gap = 12.0f;
    std::vector<glm::vec4> keepOff{bar};
    for (const glm::vec4& r : others) keepOff.emplace_back(r.x - gap, r.y - gap, r.z + 2 * gap, r.w + 2 * gap);
    // A hundredth of a unit of slack, for a centre clamped against an edge.
    constexpr float slack = 0.01f;
    const auto clear = [&](glm::vec2 at) {
        const bool inside = at.x - half >= -slack && at.x + half <= area.x + slack &&
                            at.y - half >= -slack && at.y + half <= area.y + slack;
        return inside && std::none_of(keepOff.begin(), keepOff.end(),
                                      [&](const glm::vec4& r) { return Overlaps(at, half, r); });
    };
    if (clear(p.centre)) return p;
    // Each way off each rect: to its left, to its right, under it, over it.
    glm::vec2 best(p.centre.x, bar.y - half);
    float shortest = std::numeric_limits<float>::infinity();
    for (const glm::vec4& r : keepOff) {
        const glm::vec2 ways[] = {
            {r.x - half, p.centre.y},
            {r.x + r.z + half, p.centre.y},
            {p.centre.x, r.y - half},
            {p.centre.x, r.y + r.w + half},
        };
        for (const glm::vec2& at : ways) {
            const float distance = glm::length(at - p.centre);
            if (distance < shortest && clear(at)) {
                shortest = distance;
                best = at;
            }
        }
    }
    p.centre = best;
    return platform::ClampPlacement(p, area);
}

}  // namespace kelkka
