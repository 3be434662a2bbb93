#include "progression/FinishMedal.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "race/GameManager.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"

namespace kelkka {

void FinishMedal::Reflect(platform::Reflector& r) {
    r.Field("bronzeTime", bronzeTime);
    r.Field("silverTime", silverTime);
    r.Field("goldTime", goldTime);
    r.Field("medalText", medalText);
    r.Field("medalImage", medalImage);
    r.Field("medalSprites", medalSprites);
}

void FinishMedal::Start() { gm_ = FindObjectOfType<GameManager>(); }

// Decided the moment the run finishes: the panel comes later (after the name dialog of a
// record), and the medal is the player's even if they never reach it.
void FinishMedal::LateUpdate() {
    if (decided_ || !gm_ || !gm_->Maalissa) return;
    decided_ = true;
    const float time = gm_->TotalEndTime;
    const Medal won = MedalFor(time, times());
    RecordMedal(savedstate::SPrefs::GetInt(savedstate::keys::SelectedLevel), won);
    if (medalText) medalText->text = MedalLine(time, times());
    const auto index = static_cast<size_t>(won);
    if (medalImage && index < medalSprites.size()) medalImage->sprite = medalSprites[index];
}

}  // namespace kelkka
