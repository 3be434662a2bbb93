// kelkka-coursegen: writes the race scenes (data/scenes/LevelN.json) from the course
// descriptions in courses.json, so a course's ground, pickups and scenery come from one
// short description and the scene files never drift from it.
//   kelkka-coursegen COURSES.json OUT_DIR
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "CourseProfile.h"
#include "SceneWriter.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kelkka-coursegen COURSES.json OUT_DIR\n");
        return 2;
    }
    try {
        std::ifstream in(argv[1]);
        if (!in) throw std::runtime_error(std::string("cannot read ") + argv[1]);
        const nlohmann::json courses = nlohmann::json::parse(in);
        std::filesystem::create_directories(argv[2]);
        for (const auto& c : courses.at("courses")) {
            const coursegen::Course course = coursegen::ParseCourse(c);
            const std::string path = std::string(argv[2]) + "/" + course.name + ".json";
            std::ofstream out(path);
            out << coursegen::WriteScene(course);
            if (!out) throw std::runtime_error("cannot write " + path);
            std::printf("%s\n", path.c_str());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kelkka-coursegen: %s\n", e.what());
        return 1;
    }
    return 0;
}
