// The flight off a jump: a point thrown from the lip falls as the sleds do (no drag) until
// it meets the ground line, and how steeply it meets the snow there. The landing hills are
// shaped with it and the courses' tests check them with it.
#pragma once

#include <functional>
#include <optional>

#include <glm/glm.hpp>

namespace coursegen {

constexpr float kGravity = 9.81f;

// The ground's height at x.
using Profile = std::function<float(float)>;

struct Touchdown {
    glm::vec2 at{0.0f};
    float time = 0.0f;     // seconds in the air
    float speed = 0.0f;    // m/s at touchdown
    float descent = 0.0f;  // the direction of travel, degrees, up positive
    float slope = 0.0f;    // the snow's slope there, degrees
    // How much steeper the flight comes down than the snow falls: 0 is a landing along the
    // slope, and speed × sin of it is what the suspension has to take.
    float Across() const { return slope - descent; }
};

// A point leaving `lip` at `speed` m/s heading `degrees` up, flying until it is below the
// ground (found to a millimetre); none if it is still above it after `maxSeconds`.
std::optional<Touchdown> Fly(const Profile& ground, glm::vec2 lip, float speed, float degrees,
                             float maxSeconds = 10.0f);

// The flight that passes a point `d` (relative to the lip) having left the lip at `degrees`:
// its launch speed, and its speed and direction at the point. None where no flight off that
// lip reaches (on or above the line of the lip's heading).
struct Passing {
    float launch = 0.0f;
    float speed = 0.0f;
    float descent = 0.0f;  // degrees
};
std::optional<Passing> FlightThrough(glm::vec2 d, float degrees);

}  // namespace coursegen
