#include "menus/MenusRegistration.h"

#include "menus/MenuTools.h"
#include "platform/core/ComponentRegistry.h"

namespace kelkka {

void RegisterMenusComponents() {
    platform::ComponentRegistry::Instance().Add<MenuTools>("MenuTools");
}

}  // namespace kelkka
