// The physics props' rules, free of the engine: when a fast body tests the path it travelled,
// what a hit on that path pushes and who hears of it, and how hard a released sling prop is
// pulled back.
#pragma once

#include <glm/glm.hpp>

namespace kelkka {

// Who hears of a hit on a fast body's path; the values are bits.
enum class TriggerTarget : int {
    None = 0,
    Self = 1,   // the fast body's own object
    Other = 2,  // the object of the collider that was hit
    Both = 3,
};

// The body travelled farther than the smaller half-extent of its collider, so it may have
// skipped over something thinner than itself since the last step.
bool PathNeedsTest(const glm::vec2& move, float sqrMinimumExtent);

// The smaller of a collider's half-extents in x and y.
float MinimumExtent(const glm::vec2& extents);

// The hit object hears of a hit only when it is a trigger: a solid collider on the path
// reports its touch itself.
bool MessagesOther(TriggerTarget target, bool hitIsTrigger);
bool MessagesSelf(TriggerTarget target);

// The impulse a hit body takes from a fast body with this velocity and mass: its share
// `fraction` of the fast body's momentum, nothing when the share is 0.
glm::vec2 TransferredImpulse(const glm::vec2& velocity, float mass, float fraction);

// The force on a sling prop let go at `released` after a drag that began at `pressed`:
// back towards where the drag began, `springFactor` per unit of pull.
glm::vec2 SlingForce(const glm::vec2& pressed, const glm::vec2& released, float springFactor);

}  // namespace kelkka
