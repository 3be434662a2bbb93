/*
 * Limits a touch control's placement to the screen and turns placements into text and back.
 */
#include "platform/pointer/TouchPlacement.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace platform {

TouchPlacement ClampPlacement(TouchPlacement p, glm::vec2 screen) {
    const float fit = std::max(1.0f, std::min(screen.x, screen.y));
    // On a screen 100 units wide both bounds become 100; the lower must not pass the upper, which
    // std::clamp requires.
    p.size = std::clamp(p.size, std::min(kMinTouchSize, fit), std::min(kMaxTouchSize, fit));
    const float half = p.size / 2.0f;
    p.centre.x = std::clamp(p.centre.x, half, std::max(half, screen.x - half));
    p.centre.y = std::clamp(p.centre.y, half, std::max(half, screen.y - half));
    return p;
}

std::string EncodePlacement(const TouchPlacement& p) {
    char text[96];
    // Text keeps four decimals of the centre and one of the size, so finer differences are lost.
    std::snprintf(text, sizeof text, "%.4f %.4f %.1f", p.centre.x, p.centre.y, p.size);
    return text;
}

std::optional<TouchPlacement> DecodePlacement(std::string_view text) {
    std::istringstream in{std::string(text)};
    TouchPlacement p;
    if (!(in >> p.centre.x >> p.centre.y >> p.size)) return std::nullopt;
    std::string rest;
    // A fourth word rejects the whole text.
    if (in >> rest) return std::nullopt;
    if (!std::isfinite(p.centre.x) || !std::isfinite(p.centre.y) || !std::isfinite(p.size)) return std::nullopt;
    return p;
}

}  // namespace platform
