/*
 * Converts between course numbers and scene names in both directions: 3 gives "Level3", and that
 * gives 3 again.
 */
#include "race/SceneCourse.h"

#include <charconv>
#include <string>

namespace kelkka {

namespace {
constexpr std::string_view kPrefix = "Level";
}  // namespace

std::string SceneOfCourse(int course) { return std::string(kPrefix) + std::to_string(course); }

std::optional<int> CourseOfScene(std::string_view sceneName) {
    // substr stops at the name's end, so a name shorter than the prefix simply fails the
    // comparison.
    if (sceneName.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
    const std::string_view digits = sceneName.substr(kPrefix.size());
    int course = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), course);
    // from_chars stops at the first non-digit: "Level3b" parses as 3 but is refused by the end
    // check. "Level-1" parses fully and is refused by its sign.
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size() || course < 0) {
        return std::nullopt;
    }
    return course;
}

}  // namespace kelkka
