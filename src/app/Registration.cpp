#include "app/Registration.h"

#include "online/Registration.h"
#include "platform/ui/UiRegistration.h"
#include "presentation/PresentationRegistration.h"
#include "race/RaceRegistration.h"
#include "sled/SledRegistration.h"
#include "tricks/TrickRegistration.h"

namespace kelkka {

void RegisterGameComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    platform::RegisterUiComponents();
    online::RegisterOnlineComponents();
    RegisterRaceComponents();
    RegisterPresentationComponents();
    RegisterSledComponents();
    RegisterTrickComponents();
}

}  // namespace kelkka
