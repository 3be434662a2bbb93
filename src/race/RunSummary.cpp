/*
 * Gathers saved choices, the stored best time and the race controller's live figures into four
 * labels whenever the component is enabled. RideLines does the wording.
 */
#include "race/RunSummary.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/ui/Text.h"
#include "race/GameManager.h"
#include "race/RideLines.h"
#include "race/SceneCourse.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"

namespace kelkka {

using savedstate::SPrefs;
namespace keys = savedstate::keys;

void RunSummary::Reflect(platform::Reflector& r) {
    r.Field("rideText", rideText);
    r.Field("bestText", bestText);
    r.Field("distanceText", distanceText);
    r.Field("coinsText", coinsText);
}

void RunSummary::OnEnable() {
    const auto* gm = FindObjectOfType<GameManager>();
    // Without a race controller the labels keep the text they had.
    if (!gm) return;
    // The course this scene is, as a race started with a scene's name is not the stored one.
    const int course = CourseOfScene(engine().activeSceneName()).value_or(SPrefs::GetInt(keys::SelectedLevel));
    if (rideText) rideText->text = CourseTitle(course) + " · " + SledTitle(SPrefs::GetInt(keys::SelectedCar));
    // Read from storage, not from the controller: a time set in this run shows only if it was
    // saved before the panel was enabled.
    if (bestText) bestText->text = BestTimeLine(SPrefs::GetFloat(keys::BestTime(1, course)));
    if (distanceText) distanceText->text = DistanceLine(gm->DistanceTemp);
    // Copied once: coins credited while the panel is up do not change this line.
    if (coinsText) coinsText->text = CoinsLine(gm->LevelCoins);
}

}  // namespace kelkka
