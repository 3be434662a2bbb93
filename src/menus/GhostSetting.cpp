/*
 * Reads the ghosts setting, passing the stored form of "on" as the default.
 */
#include "menus/GhostSetting.h"

#include "menus/SettingsChoices.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"

namespace kelkka {

bool GhostsOn() {
    return SettingIsOn(savedstate::SPrefs::GetInt(savedstate::keys::Ghosts, StoredSetting(true)));
}

}  // namespace kelkka
