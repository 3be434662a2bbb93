#include "menus/StoredQuality.h"

#include "platform/render/Screen.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"

namespace kelkka {

void ApplyStoredQuality(platform::Engine& engine) {
    // The panel labels a missing key as level 0; the screen clamps what is out of its table.
    platform::Screen::Of(engine).SetQualityLevel(
        savedstate::SPrefs::GetInt(savedstate::keys::Quality));
}

}  // namespace kelkka
