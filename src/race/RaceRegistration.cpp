/*
 * Enters the race's component types into the engine's one shared registry, each under a string
 * key. RaceHud, RunClock and RunPurse are plain parts with reflect methods of their own, not
 * components, so they have no entry here.
 */
#include "race/RaceRegistration.h"

#include "platform/core/ComponentRegistry.h"
#include "race/AvatarTimer.h"
#include "race/ControlsHint.h"
#include "race/TouchLayout.h"
#include "race/FinishLine.h"
#include "race/FinishTrigger.h"
#include "race/GameManager.h"
#include "race/AutoplayRider.h"
#include "race/ItemSpawner.h"
#include "race/LahtoCheck.h"
#include "race/LoadLevel.h"
#include "race/Pause.h"
#include "race/Points.h"
#include "race/Quit.h"
#include "race/RecordNameDialog.h"
#include "race/RecordPill.h"
#include "race/RunSummary.h"
#include "race/SceneChanger.h"
#include "race/ScoreItem.h"
#include "race/StartPoint.h"
#include "race/Timer.h"

namespace kelkka {

// A new race component needs its header included above and an Add line here.
void RegisterRaceComponents() {
    auto& r = platform::ComponentRegistry::Instance();
    // The type argument and the string are independent: renaming a class leaves scene files
    // working as long as its string stays, while changing a string breaks the scenes that use it.
    r.Add<GameManager>("GameManager");
    r.Add<AutoplayRider>("AutoplayRider");
    r.Add<ScoreItem>("ScoreItem");
    r.Add<ItemSpawner>("ItemSpawner");
    r.Add<StartPoint>("StartPoint");
    r.Add<LahtoCheck>("LahtoCheck");
    r.Add<Pause>("Pause");
    r.Add<FinishLine>("FinishLine");
    r.Add<FinishTrigger>("FinishTrigger");
    r.Add<SceneChanger>("SceneChanger");
    r.Add<LoadLevel>("LoadLevel");
    r.Add<Quit>("Quit");
    r.Add<RecordNameDialog>("RecordNameDialog");
    r.Add<RunSummary>("RunSummary");
    r.Add<RecordPill>("RecordPill");
    r.Add<Points>("Points");
    r.Add<Timer>("Timer");
    r.Add<AvatarTimer>("AvatarTimer");
    r.Add<ControlsHint>("ControlsHint");
    r.Add<TouchLayout>("TouchLayout");
}

}  // namespace kelkka
