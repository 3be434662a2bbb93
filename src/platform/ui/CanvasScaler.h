// Sets how big a canvas unit is: a fixed factor, or scaled with the screen against a
// reference resolution, matching its width, its height or a blend of both.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace platform {

enum class CanvasScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

// Scaling with the screen: 2 to the power of the blend of log2(width ratio) and
// log2(height ratio), `match` 0 taking the width alone and 1 the height alone.
float ScaleWithScreenSize(const glm::vec2& screen, const glm::vec2& reference, float match);

class CanvasScaler : public Component {
public:
    CanvasScaleMode uiScaleMode = CanvasScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;  // the factor in ConstantPixelSize mode
    glm::vec2 referenceResolution{800.0f, 600.0f};
    float matchWidthOrHeight = 0.0f;

    void Reflect(Reflector& r) override;

    // The factor the canvas uses for the present screen size.
    float CanvasScaleFactor() const;
};

}  // namespace platform
