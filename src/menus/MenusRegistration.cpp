/*
 * Adds eleven menu component types to the engine-wide registry, where the template argument picks
 * the C++ class and the string is the name it is found by, so a class may be renamed freely but a
 * changed string leaves existing scenes asking for an unregistered name.
 */
#include "menus/MenusRegistration.h"

#include "menus/ChosenSledPicture.h"
#include "menus/GameNews.h"
#include "menus/KeyRemap.h"
#include "menus/MenuKeys.h"
#include "menus/MenuPanelKeys.h"
#include "menus/MenuTools.h"
#include "menus/NativeShare.h"
#include "menus/RecommendedGames.h"
#include "menus/SettingsLoader.h"
#include "menus/SettingsMenu.h"
#include "menus/StartSummary.h"
#include "platform/core/ComponentRegistry.h"

namespace kelkka {

void RegisterMenusComponents() {
    auto& r = platform::ComponentRegistry::Instance();
    r.Add<MenuTools>("MenuTools");
    r.Add<MenuKeys>("MenuKeys");
    r.Add<KeyRemap>("KeyRemap");
    r.Add<MenuPanelKeys>("MenuPanelKeys");
    r.Add<ChosenSledPicture>("ChosenSledPicture");
    r.Add<StartSummary>("StartSummary");
    r.Add<SettingsMenu>("SettingsMenu");
    r.Add<SettingsLoader>("SettingsLoader");
    r.Add<GameNews>("GameNews");
    r.Add<RecommendedGames>("RecommendedGames");
    r.Add<NativeShare>("NativeShare");
}

}  // namespace kelkka
