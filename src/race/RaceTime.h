// The time texts of a race: the race clock's, which the record label and the best-time
// table also show, and the plainer ones of the HUD's stopwatch and countdown labels.
#pragma once

#include <string>

namespace kelkka {

// Whole minutes, taken from the truncated seconds, and the seconds left over.
struct MinutesAndSeconds {
    int minutes = 0;
    float seconds = 0.0f;
};
MinutesAndSeconds SplitMinutes(float seconds);

// Minutes with at least two digits, then ":" (or ":0" before one-digit seconds), then the
// seconds with two decimals: 75.25 gives "01:15.25". The seconds are rounded after the
// minutes are taken, so 59.996 gives "00:60.00".
std::string MuunnaAika(float besttime);

// The stopwatch label: minutes without leading zeros, ":", the seconds left over in the
// shortest float text (up to seven digits), and ":0": 65.25 gives "1:5.25:0".
std::string StopwatchText(float elapsed);

// The countdown label: "Time :" and the seconds left truncated towards zero, so the last
// second before 0 and the first after it both read "Time :0".
std::string CountdownText(float secondsLeft);

}  // namespace kelkka
