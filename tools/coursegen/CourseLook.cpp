/*
 * Reads a course's look from JSON by starting from a default Look and overwriting only the fields
 * present, with colours going through a length-checked helper.
 */
#include "CourseLook.h"

namespace coursegen {

namespace {

Colour ParseColour(const nlohmann::json& j) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) {
        throw std::runtime_error("a colour is [r, g, b] or [r, g, b, a]");
    }
    // Starts opaque white so a three-number colour keeps alpha 1: [0.5, 0.6, 0.7] becomes {0.5,
    // 0.6, 0.7, 1}.
    Colour c{1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i) c[i] = j[i].get<float>();
    return c;
}

}  // namespace

Look ParseLook(const nlohmann::json& j) {
    Look look;
    look.sky = j.value("sky", look.sky);
    look.sun = j.value("sun", look.sun);
    look.far = j.value("far", look.far);
    look.mid = j.value("mid", look.mid);
    look.near = j.value("near", look.near);
    // Colours are tested for first, since ParseColour throws on anything but an array of three or
    // four.
    if (j.contains("clear")) look.clear = ParseColour(j["clear"]);
    if (j.contains("snow")) look.snow = ParseColour(j["snow"]);
    if (j.contains("trees")) look.trees = ParseColour(j["trees"]);
    if (j.contains("rocks")) look.rocks = ParseColour(j["rocks"]);
    look.headlight = j.value("headlight", look.headlight);
    return look;
}

}  // namespace coursegen
