/*
 * Binds four component types to string keys in the one shared registry. The keys are separate from
 * the class names, so a changed string no longer matches scenes that use the old one.
 */
#include "props/PropsRegistration.h"

#include "platform/core/ComponentRegistry.h"
#include "props/Collide.h"
#include "props/ConveyerBelt.h"
#include "props/ProjectileCollisionTrigger2D.h"
#include "props/RollingRock.h"

namespace kelkka {

void RegisterPropsComponents() {
    platform::ComponentRegistry& registry = platform::ComponentRegistry::Instance();
    registry.Add<ProjectileCollisionTrigger2D>("ProjectileCollisionTrigger2D");
    registry.Add<Collide>("Collide");
    registry.Add<RollingRock>("RollingRock");
    registry.Add<ConveyerBelt>("ConveyerBelt");
}

}  // namespace kelkka
