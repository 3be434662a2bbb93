// The race-time text the clock, the record label and the best-time table show.
#pragma once

#include <string>

namespace kelkka {

// Minutes with at least two digits, then ":" (or ":0" before one-digit seconds), then the
// seconds with two decimals: 75.25 gives "01:15.25". The seconds are rounded after the
// minutes are taken, so 59.996 gives "00:60.00".
std::string MuunnaAika(float besttime);

}  // namespace kelkka
