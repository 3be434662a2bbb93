/*
 * Adds the touch control types to the shared component registry, each under the string that scene
 * code can name.
 */
#include "platform/pointer/PointerRegistration.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/pointer/TouchControls.h"
#include "platform/pointer/VirtualButton.h"

namespace platform {

void RegisterPointerComponents() {
    ComponentRegistry::Instance().Add<VirtualButton>("VirtualButton");
    ComponentRegistry::Instance().Add<TouchControls>("TouchControls");
}

}  // namespace platform
