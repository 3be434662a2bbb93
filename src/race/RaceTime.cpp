/*
 * Formats float seconds for labels. The race clock and the stopwatch share one split into minutes
 * and remainder; the countdown does without it.
 */
#include "race/RaceTime.h"

#include <cmath>
#include <cstdio>

namespace kelkka {

MinutesAndSeconds SplitMinutes(float seconds) {
    // For 125.5 the cast gives 125, the integer division 2 minutes, and fmod keeps the fraction:
    // 5.5 seconds.
    return {static_cast<int>(seconds) / 60, std::fmod(seconds, 60.0f)};
}

std::string MuunnaAika(float besttime) {
    const MinutesAndSeconds t = SplitMinutes(besttime);
    char minutesText[16];
    char secondsText[32];
    std::snprintf(minutesText, sizeof minutesText, "%02d", t.minutes);
    std::snprintf(secondsText, sizeof secondsText, "%.2f", static_cast<double>(t.seconds));
    const std::string s = secondsText;
    // Four characters mean one digit before the point: "5.25" gets the extra zero, "15.25" does
    // not.
    return std::string(minutesText) + (s.size() == 4 ? ":0" : ":") + s;
}

std::string StopwatchText(float elapsed) {
    const MinutesAndSeconds t = SplitMinutes(elapsed);
    char text[48];
    // The last part is the hundredths of the whole seconds, which are always 0.
    std::snprintf(text, sizeof text, "%d:%.7g:0", t.minutes, static_cast<double>(t.seconds));
    return text;
}

std::string CountdownText(float secondsLeft) {
    return "Time :" + std::to_string(static_cast<int>(secondsLeft));
}

}  // namespace kelkka
