// Which keys feed which virtual buttons and axes (data/input.json).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

struct InputMap {
    struct Button {
        std::string name;
        std::vector<std::string> keys;
    };
    struct Axis {
        std::string name;
        std::vector<std::string> negative;
        std::vector<std::string> positive;
        float sensitivity = 3.0f;  // units per second towards the raw value
        float gravity = 3.0f;      // units per second back to 0
        bool snap = true;          // jump to 0 when the raw value reverses
    };
    std::vector<Button> buttons;
    std::vector<Axis> axes;

    // Throws std::runtime_error naming the file when it cannot be read.
    static InputMap Load(const std::filesystem::path& file);
    // data/input.json of the asset folder.
    static InputMap LoadDefault();
};

}  // namespace platform
