#include "app/Registration.h"

#include "online/Registration.h"

namespace kelkka {

void RegisterGameComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    online::RegisterOnlineComponents();
}

}  // namespace kelkka
