/*
 * Ties the name WheelieScore to its component type in the shared registry.
 */
#include "tricks/TrickRegistration.h"

#include "platform/core/ComponentRegistry.h"
#include "tricks/WheelieScore.h"

namespace kelkka {

void RegisterTrickComponents() {
    platform::ComponentRegistry::Instance().Add<WheelieScore>("WheelieScore");
}

}  // namespace kelkka
