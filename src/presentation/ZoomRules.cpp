#include "presentation/ZoomRules.h"

#include <algorithm>
#include <cmath>

namespace kelkka {

float ZoomGoal(const ZoomView& view, const ZoomSettings& settings) {
    // The view is 2 × size × aspect wide; the share beyond the target in the direction of
    // travel must hold the lead.
    const float shareAhead = view.speed >= 0.0f ? 1.0f - view.heldX : view.heldX;
    const float lead = settings.leadSeconds * std::fabs(view.speed);
    const float forLead = lead / (2.0f * view.aspect * std::max(shareAhead, 0.05f));
    // The target sits heldY × 2 × size above the bottom edge.
    const float below = 2.0f * std::max(view.heldY, 0.05f) * (1.0f - settings.groundMargin);
    const float forGround = view.groundBelow / below;
    return std::clamp(std::max(forLead, forGround), settings.minSize, settings.maxSize);
}

ViewCentre FollowedCentre(const ZoomView& view, float targetX, float targetY, float size) {
    return {targetX + (0.5f - view.heldX) * 2.0f * size * view.aspect, targetY + (0.5f - view.heldY) * 2.0f * size};
}

float EaseZoom(float size, float goal, float& rate, float deltaTime, const ZoomSettings& settings) {
    if (deltaTime <= 0.0f) return size;
    const float omega = 2.0f / std::max(settings.smoothTime, 1e-3f);
    // Critically damped spring towards the goal, integrated exactly enough for a frame.
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = size - goal;
    const float temp = (rate + omega * change) * deltaTime;
    float next = goal + (change + temp) * decay;
    float nextRate = (rate - omega * temp) * decay;
    const float limit = settings.maxRate * size;
    const float step = std::clamp(next - size, -limit * deltaTime, limit * deltaTime);
    next = size + step;
    rate = std::clamp(nextRate, -limit, limit);
    return next;
}

}  // namespace kelkka
