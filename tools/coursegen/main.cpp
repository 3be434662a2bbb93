// kelkka-coursegen: writes the race scenes (data/scenes/LevelN.json) from the course
// descriptions in courses.json, so a course's ground, pickups and scenery come from one
// short description and the scene files never drift from it; a course with streamed waves
// also gets the template its terrain streamer copies (TEMPLATE_DIR, by default the folder
// templates/ beside OUT_DIR).
//   kelkka-coursegen COURSES.json OUT_DIR [TEMPLATE_DIR]
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "CourseProfile.h"
#include "SceneWriter.h"

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: kelkka-coursegen COURSES.json OUT_DIR [TEMPLATE_DIR]\n");
        return 2;
    }
    const std::filesystem::path templates =
        argc == 4 ? std::filesystem::path(argv[3]) : std::filesystem::path(argv[2]) / ".." / "templates";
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
            if (const std::string waves = coursegen::WriteWavesTemplate(course); !waves.empty()) {
                std::filesystem::create_directories(templates);
                const std::filesystem::path file = templates / (coursegen::WavesTemplateName(course) + ".json");
                std::ofstream t(file);
                t << waves;
                if (!t) throw std::runtime_error("cannot write " + file.string());
                std::printf("%s\n", file.string().c_str());
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kelkka-coursegen: %s\n", e.what());
        return 1;
    }
    return 0;
}
