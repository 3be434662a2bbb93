/*
 * Computes the canvas scale from the screen and reference sizes as the object is created, passes
 * it to the object's canvas scaler if there is one, and keeps it in scaleRatio.
 */
#include "presentation/CanvasScreenAutoFix.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/render/Screen.h"
#include "platform/ui/CanvasScaler.h"
#include "presentation/ScreenFitting.h"

namespace kelkka {

CanvasScreenAutoFix* CanvasScreenAutoFix::instance = nullptr;

void CanvasScreenAutoFix::Reflect(platform::Reflector& r) {
    r.Field("scaleRatio", scaleRatio);
    r.Operation("ResizeCanvas", [this] { ResizeCanvas(); });
}

void CanvasScreenAutoFix::Awake() {
    ResizeCanvas();
    // Later copies still scale their own canvas but do not replace the first, and destroying one
    // leaves instance alone.
    if (!instance) instance = this;
}

// A destroyed instance must not be handed out to the next scene.
void CanvasScreenAutoFix::OnDestroy() {
    if (instance == this) instance = nullptr;
}

float CanvasScreenAutoFix::ResizeCanvas() {
    const platform::Screen& screen = platform::Screen::Of(engine());
    const auto ratio = CanvasScaleFor(static_cast<float>(screen.width()),
                                      static_cast<float>(screen.height()), DEPEND_W, DEPEND_H);
    // With no usable ratio the scaler keeps its factor, and 1 is reported.
    if (!ratio) {
        scaleRatio = 1.0f;
        return scaleRatio;
    }
    if (auto* scaler = GetComponent<platform::CanvasScaler>()) scaler->scaleFactor = *ratio;
    scaleRatio = *ratio;
    return scaleRatio;
}

}  // namespace kelkka
