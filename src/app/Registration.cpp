#include "app/Registration.h"

#include "online/Registration.h"
#include "platform/ui/UiRegistration.h"
#include "presentation/PresentationRegistration.h"
#include "race/RaceRegistration.h"

namespace kelkka {

void RegisterGameComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    platform::RegisterUiComponents();
    online::RegisterOnlineComponents();
    RegisterRaceComponents();
    RegisterPresentationComponents();
}

}  // namespace kelkka
