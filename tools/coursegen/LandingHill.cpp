#include "LandingHill.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/glm.hpp>

#include "JumpFlight.h"

namespace coursegen {

namespace {

// The landing slope's direction at a point: the flight through it comes down steeper by
// the angle that gives `across` m/s across the snow. Also the flight's launch speed and
// its speed there.
struct Heading {
    float slope = 0.0f;  // dy/dx
    float launch = 0.0f;
    float speed = 0.0f;
};

Heading HeadingAt(glm::vec2 p, const HillShape& shape) {
    const auto f = FlightThrough(p, shape.lipDegrees);
    if (!f) throw std::runtime_error("landing hill: a point above every flight off the lip");
    const float off = std::asin(std::min(1.0f, shape.across / f->speed));
    return {std::tan(glm::radians(f->descent) + off), f->launch, f->speed};
}

}  // namespace

LandingHill::LandingHill(const HillShape& shape) {
    const float a = glm::radians(shape.lipDegrees);
    // Where the slowest flight is after its air time: the landing slope starts there.
    const float t = shape.air;
    const glm::vec2 start{shape.slowest * std::cos(a) * t,
                          shape.slowest * std::sin(a) * t - 0.5f * kGravity * t * t};
    if (start.y >= 0.0f) throw std::runtime_error("landing hill: the slowest flight is still above the lip");
    std::vector<glm::vec2> line;
    // The knoll: level at the lip, bending down to meet the landing slope at its start in
    // height and slope. Where that start is shallower than a straight run at its slope, the
    // slope grows as a power of the distance (never rising above the lip); else a cubic.
    const float s0 = HeadingAt(start, shape).slope;
    const float power = s0 * start.x / start.y - 1.0f;
    for (float x = 0.0f; x < start.x; x += kStep) {
        const float u = x / start.x;
        const float y = power >= 0.0f
                            ? start.y * std::pow(u, power + 1.0f)
                            : (3.0f * u * u - 2.0f * u * u * u) * start.y + (u * u * u - u * u) * start.x * s0;
        line.emplace_back(x, y);
    }
    bandStart_ = start.x;
    // The landing slope, followed (midpoint steps) until the flight through it is the
    // fastest take-off's.
    glm::vec2 p = start;
    Heading h = HeadingAt(p, shape);
    constexpr float kMaxLength = 2000.0f;
    while (h.launch < shape.fastest) {
        line.push_back(p);
        const Heading mid = HeadingAt(p + 0.5f * kStep * glm::vec2(1.0f, h.slope), shape);
        p += kStep * glm::vec2(1.0f, mid.slope);
        h = HeadingAt(p, shape);
        if (p.x > kMaxLength) throw std::runtime_error("landing hill: the band of speeds needs a longer slope than 2 km");
    }
    bandEnd_ = p.x;
    // The bend back to level: a circle whose radius gives the fastest landing its load.
    const float radius = h.speed * h.speed / (shape.bendG * kGravity);
    float angle = std::atan(h.slope);
    while (angle < 0.0f) {
        line.push_back(p);
        angle = std::min(0.0f, angle + kStep / (radius * std::cos(angle)));
        p += kStep * glm::vec2(1.0f, std::tan(angle));
    }
    line.push_back(p);
    // Resampled at even steps from the lip.
    size_t i = 0;
    for (float x = 0.0f; x <= p.x + 1e-3f; x += kStep) {
        while (i + 2 < line.size() && line[i + 1].x < x) ++i;
        const glm::vec2 a0 = line[i], a1 = line[std::min(i + 1, line.size() - 1)];
        const float w = a1.x > a0.x ? std::clamp((x - a0.x) / (a1.x - a0.x), 0.0f, 1.0f) : 0.0f;
        heights_.push_back(a0.y + w * (a1.y - a0.y));
    }
}

float LandingHill::Height(float d) const {
    if (d <= 0.0f) return 0.0f;
    const float at = d / kStep;
    const size_t i = static_cast<size_t>(at);
    if (i + 1 >= heights_.size()) return heights_.back();
    const float w = at - i;
    return heights_[i] + w * (heights_[i + 1] - heights_[i]);
}

}  // namespace coursegen
