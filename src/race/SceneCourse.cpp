#include "race/SceneCourse.h"

#include <charconv>

namespace kelkka {

std::optional<int> CourseOfScene(std::string_view sceneName) {
    constexpr std::string_view prefix = "Level";
    if (sceneName.substr(0, prefix.size()) != prefix) return std::nullopt;
    const std::string_view digits = sceneName.substr(prefix.size());
    int course = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), course);
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size() || course < 0) {
        return std::nullopt;
    }
    return course;
}

}  // namespace kelkka
