/*
 * Puts the two leaderboard components into the shared component registry; a changed string here
 * would no longer match the scene files.
 */
#include "online/Registration.h"

#include "online/HSController.h"
#include "online/HaeJaLisaaAjoporukka.h"
#include "platform/core/ComponentRegistry.h"

namespace online {

void RegisterOnlineComponents() {
    platform::ComponentRegistry& registry = platform::ComponentRegistry::Instance();
    registry.Add<HSController>("HSController");
    registry.Add<HaeJaLisaaAjoporukka>("HaeJaLisaaAjoporukka");
}

}  // namespace online
