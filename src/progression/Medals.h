// Medals for a course's time: bronze, silver and gold, each earned by a finish at or under
// its time. The best medal won on each course is kept in the store ("Medal" + course); a
// medal pays nothing, it is a reason to ride a course again.
#pragma once

#include <string>

namespace kelkka {

enum class Medal : int { None = 0, Bronze = 1, Silver = 2, Gold = 3 };

// Seconds; a course without medal times (bronze 0) awards none.
struct MedalTimes {
    float bronze = 0.0f;
    float silver = 0.0f;
    float gold = 0.0f;
};

Medal MedalFor(float time, const MedalTimes& times);
// How many seconds faster the run must be for the next medal up; 0 with gold, or without
// medal times.
float SecondsToNextMedal(float time, const MedalTimes& times);
// The phrase naming a medal ("MedalGold" …) and the one for the way to it ("MedalToGold" …).
std::string MedalPhrase(Medal medal);
std::string ToMedalPhrase(Medal medal);
// The medal line of the finish panel, in the current language: "Silver medal · 0.42 s to gold".
std::string MedalLine(float time, const MedalTimes& times);

// The best medal stored for a course; anything unreadable or out of range is none.
Medal StoredMedal(int course);
// Stores `won` when it beats the stored medal; true when it did.
bool RecordMedal(int course, Medal won);

}  // namespace kelkka
