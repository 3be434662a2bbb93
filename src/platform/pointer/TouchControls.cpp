#include "platform/pointer/TouchControls.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/pointer/PointerInput.h"

namespace platform {

void TouchControls::Reflect(Reflector& r) { r.Field("onlyOnTouchScreens", onlyOnTouchScreens); }

void TouchControls::Start() {
    const PointerInput* pointers = engine().GetSystem<PointerInput>();
    if (onlyOnTouchScreens && !(pointers && pointers->touchScreen())) object().SetActive(false);
}

}  // namespace platform
