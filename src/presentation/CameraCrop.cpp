#include "presentation/CameraCrop.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/render/Screen.h"
#include "presentation/ScreenFitting.h"

namespace kelkka {

void CameraCrop::Reflect(platform::Reflector& r) {
    r.Field("targetAspect", targetAspect);
    r.Field("_camera", _camera);
    r.Operation("UpdateCrop", [this] { UpdateCrop(); });
}

// Fitted on creation too, to the screen as it is then: whatever lays itself out against the
// shown picture before this starts (the interface, the touch controls) sees the cropped
// picture, not the whole screen. Every resolution choice is 16:9, so the fit at start keeps
// the picture's shape.
void CameraCrop::Awake() {
    _camera = GetComponent<platform::Camera>();
    UpdateCrop();
}

void CameraCrop::Start() {
    _camera = GetComponent<platform::Camera>();
    ApplyResolutionChoice(engine());
    UpdateCrop();
}

void CameraCrop::UpdateCrop() {
    if (!_camera) return;
    const platform::Screen& screen = platform::Screen::Of(engine());
    const float a = static_cast<float>(screen.width()) / static_cast<float>(screen.height());
    _camera->rect = FitViewport(a, targetAspect.x / targetAspect.y);
}

}  // namespace kelkka
