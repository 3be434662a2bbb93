/*
 * Counts an advert's seconds down and words the label that goes with them.
 */
#include "ads/house/HouseAdClock.h"

#include <cmath>

namespace platform {

bool HouseAdClock::Advance(double seconds) {
    // A clock that has run out reports false from then on, so one countdown cannot pay twice.
    if (ranOut()) return false;
    left_ -= seconds;
    return ranOut();
}

std::string HouseAdClock::Label() const {
    // With 4.2 seconds left the label says 5, and 1 stays up until the end.
    const std::string left = std::to_string(static_cast<int>(std::ceil(left_)));
    if (kind_ == AdKind::RewardedVideo) return ranOut() ? "Reward earned!" : "Reward in " + left;
    return ranOut() ? "" : "Close in " + left;
}

}  // namespace platform
