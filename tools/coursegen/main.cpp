// kelkka-coursegen: writes the race scenes (data/scenes/LevelN.json) from the course
// descriptions in courses.json, so a course's ground, pickups and scenery come from one
// short description and the scene files never drift from it; a course with streamed waves
// also gets the template its terrain streamer copies (TEMPLATE_DIR, by default the folder
// templates/ beside OUT_DIR).
//   kelkka-coursegen COURSES.json OUT_DIR [TEMPLATE_DIR]
//   kelkka-coursegen --jumps COURSES.json     each jump's hill and its flights, as a table
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <nlohmann/json.hpp>

#include "CourseProfile.h"
#include "JumpFlight.h"
#include "SceneWriter.h"

namespace {

// Every jump of every course: its lip, hill, and how flights at the sleds' take-off speeds
// come down on the ground as sampled.
void PrintJumps(const nlohmann::json& courses) {
    std::printf("| course | lip x | lip ° | air s | hill m | drop m | take-off m/s: air s, across ° (m/s) |\n|---|---|---|---|---|---|---|\n");
    for (const auto& c : courses.at("courses")) {
        const coursegen::Course course = coursegen::ParseCourse(c);
        const auto ground = coursegen::SampleGround(course);
        const coursegen::Profile profile = [&](float x) { return coursegen::GroundAt(ground, x); };
        float at = 0.0f;
        for (const coursegen::Section& s : course.sections) {
            if (s.kind == "jump") {
                const float lipX = at + coursegen::LipDistance(s);
                const glm::vec2 lip{lipX, coursegen::GroundAt(ground, lipX)};
                // A jump without a hill eases down over its whole landing.
                std::printf("| %s | %.0f | %.1f | %s | %.0f | %.1f |", course.name.c_str(), lipX, coursegen::LipDegrees(s),
                            s.hill ? std::to_string(s.air).substr(0, 4).c_str() : "eased",
                            s.hill ? s.hill->Length() : s.landing, s.hill ? s.hill->Drop() : s.height + s.drop);
                for (float v : {30.0f, 44.0f, 51.0f, 57.0f, 66.0f}) {
                    const auto d = coursegen::Fly(profile, lip, v, coursegen::LipDegrees(s));
                    if (d) {
                        std::printf(" %.0f: %.2f, %.1f (%.1f);", v, d->time, d->Across(),
                                    d->speed * std::sin(glm::radians(d->Across())));
                    }
                }
                std::printf(" |\n");
            }
            at += s.length;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--jumps") {
        try {
            std::ifstream in(argv[2]);
            PrintJumps(nlohmann::json::parse(in));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "kelkka-coursegen: %s\n", e.what());
            return 1;
        }
        return 0;
    }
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
