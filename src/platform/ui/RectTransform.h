// Where a user-interface element sits: anchors (fractions of the parent's rectangle), a
// pivot (a fraction of its own), an offset of the pivot from the anchors and a size beyond
// the anchors' span, both in canvas units. Screen rectangles are in pixels from the lower
// left of the screen; canvas units become pixels through the canvas's scale factor.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace platform {

struct RectLayout {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};
};

// A placed rectangle: x, y, width, height in pixels, and how many pixels one canvas unit
// is inside it (the canvas scale times every scale on the way down).
struct RectFrame {
    glm::vec4 rect{0.0f};
    glm::vec2 unitScale{1.0f};
};

// Places `layout` inside `parent`, then scales it by `localScale` about its pivot.
RectFrame PlaceRect(const RectFrame& parent, const RectLayout& layout,
                    const glm::vec2& localScale = glm::vec2(1.0f));

class RectTransform : public Component, public RectLayout {
public:
    void Reflect(Reflector& r) override;

    // Laid out through every RectTransform above it, up to the canvas, which fills the
    // screen at its scale factor; without a canvas, the screen at one pixel per unit.
    RectFrame ScreenFrame() const;
    glm::vec4 screenRect() const { return ScreenFrame().rect; }
    bool ContainsScreenPoint(const glm::vec2& point) const;
};

}  // namespace platform
