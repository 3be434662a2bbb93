/*
 * Pins the two-way mapping between race scenes and course numbers: a name counts only as "Level",
 * case included, followed by digits to its end, and the other names tried give nullopt.
 */
#include <gtest/gtest.h>

#include "race/SceneCourse.h"

TEST(SceneCourseTest, ReadsTheCourseNumberOfRaceScenesOnly) {
    const struct {
        const char* scene;
        std::optional<int> course;
    } cases[] = {
        {"Level0", 0},     {"Level2", 2},       {"Level12", 12},  {"MainMenu", std::nullopt},
        {"Level", std::nullopt}, {"Level2x", std::nullopt}, {"Level-1", std::nullopt},
        {"level1", std::nullopt}, {"Garage", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(kelkka::CourseOfScene(c.scene), c.course) << c.scene;
}

TEST(SceneCourseTest, ACoursesSceneReadsBackAsThatCourse) {
    // Two-digit 12 guards against one-digit handling.
    for (int course : {0, 5, 12}) EXPECT_EQ(kelkka::CourseOfScene(kelkka::SceneOfCourse(course)), course);
    EXPECT_EQ(kelkka::SceneOfCourse(3), "Level3");
}
