// The courses a board can exist for, and the fastest time in which each can plausibly be
// ridden: a post below it is refused. The default for a course is its length at
// FASTEST_PLAUSIBLE_SPEED the whole way; --fastest-time overrides it per level.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace scores {

struct CourseLength {
    int course;
    float metres;  // "levelLength" of the course's race scene (data/scenes/LevelN.json)
};

// Every course of the game; a test checks the lengths against the scenes.
inline constexpr CourseLength COURSE_LENGTHS[] = {{0, 3000}, {1, 3400}, {2, 3800}, {3, 3400}, {4, 3300}, {5, 4300}};

// Metres per second (360 km/h): about twice the fastest sled's average on its best ride,
// so no honest time comes near it.
inline constexpr float FASTEST_PLAUSIBLE_SPEED = 100;

class Courses {
public:
    // `fastestTimes`: level name to seconds, overriding the defaults.
    explicit Courses(const std::map<std::string, float>& fastestTimes = {});

    // The fastest plausible time on the level "levelcrewtf" + course; nullopt when no
    // such course exists (or the name has any other form).
    std::optional<float> FastestTime(std::string_view levelName) const;

private:
    std::map<std::string, float, std::less<>> fastest_;
};

}  // namespace scores
