/*
 * Turns a run time into a medal, a line of text and a stored best. MedalFor is the one place that
 * compares times; the gap and the line both build on its answer. StoredMedal and RecordMedal share
 * one key per course, and the medals' numeric order, None lowest and Gold highest, carries both
 * "next medal" and "better medal".
 */
#include "progression/Medals.h"

#include <cmath>
#include <cstdio>

#include "platform/services/localization/Localization.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"

namespace kelkka {

namespace {

float TimeOf(Medal medal, const MedalTimes& times) {
    switch (medal) {
        case Medal::Bronze:
            return times.bronze;
        case Medal::Silver:
            return times.silver;
        case Medal::Gold:
            return times.gold;
        case Medal::None:
            break;
    }
    return 0.0f;
}

}  // namespace

Medal MedalFor(float time, const MedalTimes& times) {
    // A bronze time of zero or less switches medals off for the course.
    if (times.bronze <= 0.0f || time <= 0.0f) return Medal::None;
    // The best medal is tried first, and meeting a limit exactly counts. With limits 60, 50 and
    // 40, a time of 45 misses gold and earns silver.
    for (Medal m : {Medal::Gold, Medal::Silver, Medal::Bronze}) {
        if (time <= TimeOf(m, times)) return m;
    }
    return Medal::None;
}

float SecondsToNextMedal(float time, const MedalTimes& times) {
    const Medal won = MedalFor(time, times);
    if (times.bronze <= 0.0f || won == Medal::Gold) return 0.0f;
    // Stepping by one is valid because Gold has already returned. With the same limits, 45 holds
    // silver and is 5 seconds from gold.
    const Medal next = static_cast<Medal>(static_cast<int>(won) + 1);
    return time - TimeOf(next, times);
}

std::string MedalPhrase(Medal medal) {
    switch (medal) {
        case Medal::Bronze:
            return "MedalBronze";
        case Medal::Silver:
            return "MedalSilver";
        case Medal::Gold:
            return "MedalGold";
        case Medal::None:
            break;
    }
    return "MedalNone";
}

// Drops the five letters of "Medal", so "MedalGold" becomes "MedalToGold"; each name from
// MedalPhrase must keep that prefix.
std::string ToMedalPhrase(Medal medal) { return "MedalTo" + MedalPhrase(medal).substr(5); }

std::string MedalLine(float time, const MedalTimes& times) {
    const auto& words = platform::Localization::Instance();
    const Medal won = MedalFor(time, times);
    std::string line = words.Get(MedalPhrase(won));
    if (won == Medal::Gold || times.bronze <= 0.0f) return line;
    // Rounded up to the hundredth, so the figure shown is always enough (less a float's dust).
    char seconds[32];
    // A gap of 5.004 shows as 5.01, while the small subtraction keeps an exact 5.00 from becoming
    // 5.01.
    std::snprintf(seconds, sizeof seconds, "%.2f",
                  std::ceil(SecondsToNextMedal(time, times) * 100.0f - 1e-3f) / 100.0f);
    const Medal next = static_cast<Medal>(static_cast<int>(won) + 1);
    return line + " \u00b7 " + seconds + " s " + words.Get(ToMedalPhrase(next));
}

Medal StoredMedal(int course) {
    const int stored = savedstate::SPrefs::GetInt(savedstate::keys::Medal(course));
    // A stored number outside 1 to 3 reads as no medal, so callers can use the result as an index.
    return stored >= 1 && stored <= 3 ? static_cast<Medal>(stored) : Medal::None;
}

bool RecordMedal(int course, Medal won) {
    // Only a strictly better medal is written; an equal one, or None, returns false and leaves the
    // store untouched.
    if (static_cast<int>(won) <= static_cast<int>(StoredMedal(course))) return false;
    savedstate::SPrefs::SetInt(savedstate::keys::Medal(course), static_cast<int>(won));
    return true;
}

}  // namespace kelkka
