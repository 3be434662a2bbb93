/*
 * Writes the panel's three texts from the saved selection, once per opening: OnEnable marks them
 * stale, and the next Update fills them and clears the mark.
 */
#include "menus/StartSummary.h"

#include "platform/core/Reflect.h"
#include "platform/ui/Text.h"
#include "race/RideLines.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"

namespace kelkka {

using savedstate::SPrefs;
namespace keys = savedstate::keys;

void StartSummary::Reflect(platform::Reflector& r) {
    r.Field("courseText", courseText);
    r.Field("sledText", sledText);
    r.Field("bestText", bestText);
}

void StartSummary::Update() {
    if (!stale_) return;
    stale_ = false;
    const int course = SPrefs::GetInt(keys::SelectedLevel);
    const int sled = SPrefs::GetInt(keys::SelectedCar);
    if (courseText) courseText->text = CourseTitle(course);
    if (sledText) sledText->text = SledTitle(sled);
    // Rank 1 is the entry HSController writes from the top line of a fetched board.
    if (bestText) bestText->text = BestTimeLine(SPrefs::GetFloat(keys::BestTime(1, course)));
}

}  // namespace kelkka
