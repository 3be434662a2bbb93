// Scales the canvas on its object to the screen against a 1080 x 1920 reference, once, when
// it is created; the first one made is the class-wide instance.
#pragma once

#include "platform/core/Component.h"

namespace kelkka {

class CanvasScreenAutoFix : public platform::Component {
public:
    static constexpr float DEPEND_W = 1080.0f;
    static constexpr float DEPEND_H = 1920.0f;
    static CanvasScreenAutoFix* instance;

    float scaleRatio = 1.0f;

    void Reflect(platform::Reflector& r) override;
    void Awake() override;
    void OnDestroy() override;

    // Sets the canvas scaler's factor for the present screen and returns the scale.
    float ResizeCanvas();
};

}  // namespace kelkka
