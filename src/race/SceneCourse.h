// Which course a race scene is: race scenes are named "Level" followed by the course number.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelkka {

// The course number of a race scene's name; none for any other scene.
std::optional<int> CourseOfScene(std::string_view sceneName);
// The race scene of a course: "Level" and its number.
std::string SceneOfCourse(int course);

}  // namespace kelkka
