/*
 * On start, asks the current RewardVideo for its banner; a RewardVideo must have started earlier,
 * or only a warning is logged.
 */
#include "ads/InitAdmob.h"

#include "ads/RewardVideo.h"
#include "platform/core/Log.h"

namespace ads {

void InitAdmob::Start() {
    if (RewardVideo* controller = RewardVideo::Instance()) {
        controller->ShowBanner();
    } else {
        platform::LogWarning("InitAdmob: no RewardVideo has started");
    }
}

}  // namespace ads
