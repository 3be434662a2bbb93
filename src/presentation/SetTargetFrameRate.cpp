/*
 * Sets both frame pacing values on the engine's time object in Awake.
 */
#include "presentation/SetTargetFrameRate.h"

#include "platform/core/Engine.h"

namespace kelkka {

void SetTargetFrameRate::Awake() {
    engine().time().SetVSyncCount(0);
    engine().time().SetTargetFrameRate(kFrameRate);
}

}  // namespace kelkka
