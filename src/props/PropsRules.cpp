/*
 * Stateless arithmetic on the values passed in; the caller measures the move and applies the
 * resulting impulse or force.
 */
#include "props/PropsRules.h"

#include <algorithm>

namespace kelkka {

bool PathNeedsTest(const glm::vec2& move, float sqrMinimumExtent) {
    // Both sides are squared, which spares a square root: for a minimum extent of 0.2 pass 0.04,
    // and a move of 0.3 gives 0.09 and needs the test.
    return glm::dot(move, move) > sqrMinimumExtent;
}

float MinimumExtent(const glm::vec2& extents) { return std::min(extents.x, extents.y); }

bool MessagesOther(TriggerTarget target, bool hitIsTrigger) {
    return hitIsTrigger && (static_cast<int>(target) & static_cast<int>(TriggerTarget::Other));
}

bool MessagesSelf(TriggerTarget target) {
    return static_cast<int>(target) & static_cast<int>(TriggerTarget::Self);
}

glm::vec2 TransferredImpulse(const glm::vec2& velocity, float mass, float fraction) {
    return velocity * mass * fraction;
}

glm::vec2 SlingForce(const glm::vec2& pressed, const glm::vec2& released, float springFactor) {
    return (pressed - released) * springFactor;
}

}  // namespace kelkka
