// How a course looks: its sky, sun or moon, the three backdrop layers, the tints of its snow,
// trees and rocks, and how bright the sled's head light is. The race scene gets these as
// fields of its own objects, so the drawing code only ever draws what the scene holds.
#pragma once

#include <array>
#include <string>

#include <nlohmann/json.hpp>

namespace coursegen {

using Colour = std::array<float, 4>;

struct Look {
    std::string sky = "sprites/sky";
    std::string sun = "sprites/sun";  // the sun, a low dusk sun or the moon
    std::string far = "sprites/mountains_far";
    std::string mid = "sprites/mountains_mid";
    std::string near = "sprites/hills_near";
    // The camera's clear colour, seen wherever nothing is drawn: below the ground when the
    // camera zooms far out, so a shade of the course's snow.
    Colour clear{0.83f, 0.9f, 0.95f, 1.0f};
    Colour snow{1, 1, 1, 1};                    // multiplies the ground's snow pictures
    Colour trees{1, 1, 1, 1};
    Colour rocks{1, 1, 1, 1};
    // The head light's intensity: 0 by day (a glow on snow in sunshine only washes out the
    // rider), bright at dusk and at night.
    float headlight = 0.0f;
};

// Missing fields keep the daylight defaults above.
Look ParseLook(const nlohmann::json& j);

}  // namespace coursegen
