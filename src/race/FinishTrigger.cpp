/*
 * Exposes the menu handle to the reflector and does nothing else.
 */
#include "race/FinishTrigger.h"

#include "platform/core/Reflect.h"

namespace kelkka {

void FinishTrigger::Reflect(platform::Reflector& r) { r.Field("finishMenu", finishMenu); }

}  // namespace kelkka
