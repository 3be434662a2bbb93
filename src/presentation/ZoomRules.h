// The race camera's zoom, free of the engine: how much of the world the view must hold for
// the way ahead and the ground below, and an easing towards it that never jumps.
#pragma once

namespace kelkka {

struct ZoomSettings {
    float minSize = 9.0f;        // half the view height, metres: the closest view
    float maxSize = 60.0f;       // the widest
    float leadSeconds = 2.7f;    // travel ahead to keep on screen, with a margin over 2 s for bumps
    float groundMargin = 0.2f;   // share of the lower half kept free below the ground point
    float smoothTime = 0.6f;     // seconds the easing takes to settle
    float maxRate = 0.6f;        // largest change a second, as a share of the size
};

struct ZoomView {
    float speed = 0.0f;         // along x, metres a second, positive forward
    float groundBelow = 0.0f;   // metres from the target down to the ground, 0 if none
    float aspect = 16.0f / 9.0f;
    float heldX = 0.3f;         // where the follow holds the target, viewport shares
    float heldY = 0.5f;
};

// Half the view height that keeps `leadSeconds` of travel ahead of the target and the ground
// under it inside the screen.
float ZoomGoal(const ZoomView& view, const ZoomSettings& settings);

// Where the follow puts the view's centre for a target at `target` in a view of half height
// `size`: the target at (heldX, heldY) of the viewport.
struct ViewCentre {
    float x = 0.0f, y = 0.0f;
};
ViewCentre FollowedCentre(const ZoomView& view, float targetX, float targetY, float size);

// One frame of critically damped easing from `size` towards `goal`; `rate` is its state
// (metres a second). The change a second never exceeds `maxRate` times the size.
float EaseZoom(float size, float goal, float& rate, float deltaTime, const ZoomSettings& settings);

}  // namespace kelkka
