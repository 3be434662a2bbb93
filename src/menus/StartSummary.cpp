#include "menus/StartSummary.h"

#include "platform/core/Reflect.h"
#include "platform/services/localization/Localization.h"
#include "platform/ui/Text.h"
#include "race/RaceTime.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"

namespace kelkka {

using savedstate::SPrefs;
namespace keys = savedstate::keys;

std::string BestTimeLine(float seconds) {
    const platform::Localization& words = platform::Localization::Instance();
    if (seconds <= 0.0f) return words.Get("NoBestTime");
    return words.Get("BestTime") + " " + MuunnaAika(seconds);
}

void StartSummary::Reflect(platform::Reflector& r) {
    r.Field("courseText", courseText);
    r.Field("sledText", sledText);
    r.Field("bestText", bestText);
}

void StartSummary::Update() {
    if (!stale_) return;
    stale_ = false;
    const platform::Localization& words = platform::Localization::Instance();
    const int course = SPrefs::GetInt(keys::SelectedLevel);
    const int sled = SPrefs::GetInt(keys::SelectedCar);
    if (courseText) courseText->text = words.Get("Course" + std::to_string(course));
    if (sledText) sledText->text = words.Get("Sled" + std::to_string(sled) + "Name");
    if (bestText) bestText->text = BestTimeLine(SPrefs::GetFloat(keys::BestTime(1, course)));
}

}  // namespace kelkka
