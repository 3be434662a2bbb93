/*
 * Lists the light's colour, intensity and range by name for the reflector.
 */
#include "platform/render/Light.h"

#include "platform/core/Reflect.h"

namespace platform {

void Light::Reflect(Reflector& r) {
    r.Field("color", color);
    r.Field("intensity", intensity);
    r.Field("range", range);
}

}  // namespace platform
