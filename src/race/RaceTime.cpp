#include "race/RaceTime.h"

#include <cmath>
#include <cstdio>

namespace kelkka {

std::string MuunnaAika(float besttime) {
    const int minutes = static_cast<int>(besttime) / 60;
    const float seconds = std::fmod(besttime, 60.0f);
    char minutesText[16];
    char secondsText[32];
    std::snprintf(minutesText, sizeof minutesText, "%02d", minutes);
    std::snprintf(secondsText, sizeof secondsText, "%.2f", static_cast<double>(seconds));
    const std::string s = secondsText;
    return std::string(minutesText) + (s.size() == 4 ? ":0" : ":") + s;
}

}  // namespace kelkka
