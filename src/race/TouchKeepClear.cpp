#include "race/TouchKeepClear.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kelkka {

platform::TouchPlacement KeepClear(platform::TouchPlacement placement, glm::vec2 screen, float hudBottom,
                                   glm::vec4 bar) {
    const glm::vec2 area(screen.x, std::clamp(hudBottom, 0.0f, screen.y));
    platform::TouchPlacement p = platform::ClampPlacement(placement, area);
    const float half = p.size / 2.0f;
    const bool overBar = p.centre.x + half > bar.x && p.centre.x - half < bar.x + bar.z &&
                         p.centre.y + half > bar.y && p.centre.y - half < bar.y + bar.w;
    if (!overBar) return p;
    const glm::vec2 ways[] = {
        {bar.x - half, p.centre.y},          // to its left
        {bar.x + bar.z + half, p.centre.y},  // to its right
        {p.centre.x, bar.y - half},          // under it
        {p.centre.x, bar.y + bar.w + half},  // over it
    };
    glm::vec2 best = ways[2];
    float shortest = std::numeric_limits<float>::infinity();
    for (const glm::vec2& at : ways) {
        const bool fits = at.x - half >= 0.0f && at.x + half <= area.x && at.y - half >= 0.0f && at.y + half <= area.y;
        const float distance = glm::length(at - p.centre);
        if (fits && distance < shortest) {
            shortest = distance;
            best = at;
        }
    }
    p.centre = best;
    return platform::ClampPlacement(p, area);
}

}  // namespace kelkka
