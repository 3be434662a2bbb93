/*
 * Extends the reflected fields of Selectable, visited first, with the button and axis settings.
 */
#include "platform/pointer/VirtualButton.h"

#include "platform/core/Reflect.h"

namespace platform {

void VirtualButton::Reflect(Reflector& r) {
    Selectable::Reflect(r);
    r.Field("buttonName", buttonName);
    r.Field("axisName", axisName);
    r.Field("axisValue", axisValue);
}

}  // namespace platform
