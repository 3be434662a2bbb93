/*
 * Exposes the colour to scene data for derived elements to extend.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/Reflect.h"

namespace platform {

void Graphic::Reflect(Reflector& r) { r.Field("color", color); }

}  // namespace platform
