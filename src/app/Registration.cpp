/*
 * Runs the registration function of each component group in turn, from the platform's physics,
 * rendering and audio to the game's own parts. The groups end up in a shared registry:
 * RegisterDebugComponents, for example, adds its types to ComponentRegistry::Instance() under
 * string names. A function-local flag lets the sequence run on the first call and turns later
 * calls into no-ops, so a caller need not know whether it has already run.
 */
#include "app/Registration.h"

#include "ads/AdsRegistration.h"
#include "ads/house/HouseAdRegistration.h"
#include "debug/DebugRegistration.h"
#include "dormant/DormantRegistration.h"
#include "menus/MenusRegistration.h"
#include "online/Registration.h"
#include "platform/audio/AudioRegistration.h"
#include "platform/physics/RegisterPhysicsComponents.h"
#include "platform/pointer/PointerRegistration.h"
#include "platform/render/RenderRegistration.h"
#include "platform/ui/UiRegistration.h"
#include "presentation/PresentationRegistration.h"
#include "progression/ProgressionRegistration.h"
#include "props/PropsRegistration.h"
#include "race/RaceRegistration.h"
#include "sled/SledRegistration.h"
#include "terrain/TerrainRegistration.h"
#include "tricks/TrickRegistration.h"

namespace kelkka {

void RegisterGameComponents() {
    static bool done = false;
    if (done) return;
    // Set before the calls below, so a call made from within one of them would return at once.
    done = true;
    platform::RegisterPhysicsComponents();
    platform::RegisterRenderComponents();
    platform::RegisterAudioComponents();
    platform::RegisterUiComponents();
    platform::RegisterPointerComponents();
    platform::RegisterHouseAdComponents();
    online::RegisterOnlineComponents();
    RegisterRaceComponents();
    RegisterPresentationComponents();
    RegisterTerrainComponents();
    RegisterProgressionComponents();
    RegisterSledComponents();
    RegisterDebugComponents();
    RegisterTrickComponents();
    ads::RegisterAdsComponents();
    RegisterPropsComponents();
    RegisterMenusComponents();
    RegisterDormantComponents();
}

}  // namespace kelkka
