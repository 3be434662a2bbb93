/*
 * Builds each panel line from words looked up by key, with a formatted figure where the line has
 * one.
 */
#include "race/RideLines.h"

#include <algorithm>
#include <cmath>

#include "platform/services/localization/Localization.h"
#include "race/RaceTime.h"

namespace kelkka {

namespace {
std::string Word(const std::string& key) { return platform::Localization::Instance().Get(key); }
}  // namespace

// Course 3 looks up "Course3"; in the same way sled 2 looks up "Sled2Name".
std::string CourseTitle(int course) { return Word("Course" + std::to_string(course)); }

std::string SledTitle(int sled) { return Word("Sled" + std::to_string(sled) + "Name"); }

std::string BestTimeLine(float seconds) {
    if (seconds <= 0.0f) return Word("NoBestTime");
    return Word("BestTime") + " " + MuunnaAika(seconds);
}

std::string DistanceLine(float metres) {
    // Clamping comes before flooring, so -0.5 gives 0 and not -1. With 0.0f as the first argument,
    // a NaN also gives 0.
    const auto whole = static_cast<long long>(std::floor(std::max(0.0f, metres)));
    return Word("Distance") + " " + std::to_string(whole) + " m";
}

std::string CoinsLine(int coins) { return Word("Coins") + " " + std::to_string(coins); }

}  // namespace kelkka
