#include "app/Registration.h"

namespace kelkka {

void RegisterGameComponents() {
    static bool done = false;
    if (done) return;
    done = true;
}

}  // namespace kelkka
