#include "menus/StoredQuality.h"

#include "platform/render/Screen.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"

namespace kelkka {

void ApplyStoredQuality(platform::Engine& engine) {
    // Only a choice the player made; the screen clamps what is out of its table.
    if (!savedstate::SPrefs::HasKey(savedstate::keys::Quality)) return;
    platform::Screen::Of(engine).SetQualityLevel(
        savedstate::SPrefs::GetInt(savedstate::keys::Quality));
}

}  // namespace kelkka
