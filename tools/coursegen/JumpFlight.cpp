#include "JumpFlight.h"

#include <cmath>

namespace coursegen {

namespace {

glm::vec2 At(glm::vec2 lip, glm::vec2 v, float t) {
    return lip + v * t + glm::vec2(0.0f, -0.5f * kGravity * t * t);
}

float SlopeDegrees(const Profile& ground, float x) {
    constexpr float h = 0.25f;
    return glm::degrees(std::atan2(ground(x + h) - ground(x - h), 2.0f * h));
}

}  // namespace

std::optional<Touchdown> Fly(const Profile& ground, glm::vec2 lip, float speed, float degrees, float maxSeconds) {
    const float a = glm::radians(degrees);
    const glm::vec2 v{speed * std::cos(a), speed * std::sin(a)};
    auto below = [&](float t) {
        const glm::vec2 p = At(lip, v, t);
        return p.y < ground(p.x);
    };
    // Steps short enough that no fold of the ground between two of them is missed, then
    // halving down to a millimetre of travel.
    constexpr float dt = 0.01f;
    float t = dt;
    while (t <= maxSeconds && !below(t)) t += dt;
    if (t > maxSeconds) return std::nullopt;
    float lo = t - dt, hi = t;
    while ((hi - lo) * speed > 1e-3f) {
        const float mid = 0.5f * (lo + hi);
        (below(mid) ? hi : lo) = mid;
    }
    Touchdown d;
    d.time = hi;
    d.at = At(lip, v, hi);
    const glm::vec2 vel{v.x, v.y - kGravity * hi};
    d.speed = glm::length(vel);
    d.descent = glm::degrees(std::atan2(vel.y, vel.x));
    d.slope = SlopeDegrees(ground, d.at.x);
    return d;
}

std::optional<Passing> FlightThrough(glm::vec2 d, float degrees) {
    const float a = glm::radians(degrees);
    // y = x tan a − g x² / (2 v² cos² a), solved for v.
    const float rise = d.x * std::tan(a) - d.y;
    if (d.x <= 0.0f || rise <= 0.0f) return std::nullopt;
    const float c = std::cos(a);
    const float v = d.x / c * std::sqrt(kGravity / (2.0f * rise));
    const float t = d.x / (v * c);
    const glm::vec2 vel{v * c, v * std::sin(a) - kGravity * t};
    return Passing{v, glm::length(vel), glm::degrees(std::atan2(vel.y, vel.x))};
}

}  // namespace coursegen
