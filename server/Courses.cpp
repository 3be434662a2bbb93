/*
 * Fills a table from level name to minimum seconds, first from the course lengths and then from
 * the overrides, and answers lookups from it.
 */
#include "server/Courses.h"

#include "online/protocol/Requests.h"

namespace scores {

Courses::Courses(const std::map<std::string, float>& fastestTimes) {
    for (const CourseLength& course : COURSE_LENGTHS) {
        // Course 0 gets 3000 / 100 = 30 seconds.
        fastest_[online::protocol::LevelName(course.course)] =
            course.metres / FASTEST_PLAUSIBLE_SPEED;
    }
    for (const auto& [level, seconds] : fastestTimes) {
        // An override for a level outside COURSE_LENGTHS is dropped, so it cannot make a course
        // exist.
        if (auto found = fastest_.find(level); found != fastest_.end()) found->second = seconds;
    }
}

std::optional<float> Courses::FastestTime(std::string_view levelName) const {
    const auto found = fastest_.find(levelName);
    if (found == fastest_.end()) return std::nullopt;
    return found->second;
}

}  // namespace scores
