/*
 * Works out the canvas scale afresh on each call, so a change to the scaler shows at once; a
 * disabled scaler counts as none.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/Reflect.h"
#include "platform/ui/CanvasScaler.h"

namespace platform {

void Canvas::Reflect(Reflector& r) { r.Field("sortingOrder", sortingOrder); }

float Canvas::scaleFactor() const {
    const CanvasScaler* scaler = object().GetComponent<CanvasScaler>();
    return scaler && scaler->enabled() ? scaler->CanvasScaleFactor() : 1.0f;
}

}  // namespace platform
