#include "app/Registration.h"

#include "online/Registration.h"
#include "platform/ui/UiRegistration.h"

namespace kelkka {

void RegisterGameComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    platform::RegisterUiComponents();
    online::RegisterOnlineComponents();
}

}  // namespace kelkka
