/*
 * Turns a JSON file into an InputMap, reading "buttons" and "axes" as objects keyed by name. JSON
 * errors leave as std::runtime_error with the file's path in front, so a bad file and an
 * unreadable one reach the caller as one type.
 */
#include "platform/input/InputMap.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/core/Paths.h"

namespace platform {

InputMap InputMap::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot read the input map");
    InputMap map;
    try {
        nlohmann::json j = nlohmann::json::parse(in);
        for (const auto& [name, keys] : j.at("buttons").items()) {
            map.buttons.push_back({name, keys.get<std::vector<std::string>>()});
        }
        for (const auto& [name, a] : j.at("axes").items()) {
            Axis axis;
            axis.name = name;
            axis.negative = a.at("negative").get<std::vector<std::string>>();
            axis.positive = a.at("positive").get<std::vector<std::string>>();
            // Each of these three may be left out, and the Axis default then stands (3, 3, true);
            // "negative" and "positive" must be present, as at() throws.
            axis.sensitivity = a.value("sensitivity", axis.sensitivity);
            axis.gravity = a.value("gravity", axis.gravity);
            axis.snap = a.value("snap", axis.snap);
            map.axes.push_back(std::move(axis));
        }
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
    return map;
}

InputMap InputMap::LoadDefault() { return Load(AssetDir() / "input.json"); }

}  // namespace platform
