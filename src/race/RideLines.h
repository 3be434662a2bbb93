// The lines the start and end panels say about a ride, in the player's language: the
// course, the sled, the course's best time, how far a run got and what it picked up.
#pragma once

#include <string>

namespace kelkka {

std::string CourseTitle(int course);
std::string SledTitle(int sled);
// "Best 01:02.50", or that the course has no time yet (a stored 0).
std::string BestTimeLine(float seconds);
// "Distance 1234 m" (whole metres, never below 0) and "Coins 500".
std::string DistanceLine(float metres);
std::string CoinsLine(int coins);

}  // namespace kelkka
