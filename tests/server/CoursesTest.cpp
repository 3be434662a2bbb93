// The server's list of courses and their lengths against the game's race scenes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "server/Courses.h"

namespace scores {
namespace {

// Compares in both directions: each course in the table needs a scene with the same length, and no
// scene may follow the last course.
TEST(Courses, EveryRaceSceneIsACourseOfItsLength) {
    const std::filesystem::path scenes = std::filesystem::path(KELKKA_DATA_DIR) / "scenes";
    std::size_t found = 0;
    for (const CourseLength& course : COURSE_LENGTHS) {
        std::ifstream file(scenes / ("Level" + std::to_string(course.course) + ".json"));
        ASSERT_TRUE(file) << "Level" << course.course;
        std::stringstream text;
        text << file.rdbuf();
        std::smatch length;
        // The match results point into the searched string, so the text needs a named variable
        // that outlives the search.
        const std::string json = text.str();
        ASSERT_TRUE(std::regex_search(json, length, std::regex("\"levelLength\":\\s*([0-9.]+)")));
        EXPECT_FLOAT_EQ(std::stof(length[1]), course.metres) << "Level" << course.course;
        ++found;
    }
    // Scenes are numbered from 0, so the number of courses is also the number of the next scene:
    // after six courses, 0 to 5, it would look for Level6.json.
    EXPECT_FALSE(std::filesystem::exists(scenes / ("Level" + std::to_string(found) + ".json")))
        << "a course the server does not know";
}

TEST(Courses, FastestTimesDefaultToTheLengthAtTopSpeedAndCanBeSet) {
    const Courses defaults;
    // Metres divided by the top speed give the shortest believable time in seconds.
    EXPECT_FLOAT_EQ(*defaults.FastestTime("levelcrewtf0"), 3000 / FASTEST_PLAUSIBLE_SPEED);
    EXPECT_FLOAT_EQ(*defaults.FastestTime("levelcrewtf2"), 3800 / FASTEST_PLAUSIBLE_SPEED);
    // A number beyond the last course, a leading zero, a missing number, another prefix and an
    // empty name all give no time at all.
    for (const char* level : {"levelcrewtf6", "levelcrewtf01", "levelcrewtf", "level0", ""}) {
        EXPECT_EQ(defaults.FastestTime(level), std::nullopt) << level;
    }
    // A set time replaces the computed one for its course, but naming an unknown course does not
    // create it.
    const Courses set({{"levelcrewtf1", 50.0f}, {"levelcrewtf9", 1.0f}});
    EXPECT_FLOAT_EQ(*set.FastestTime("levelcrewtf1"), 50);
    EXPECT_EQ(set.FastestTime("levelcrewtf9"), std::nullopt);  // no such course
}

}  // namespace
}  // namespace scores
