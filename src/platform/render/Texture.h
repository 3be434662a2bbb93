// A picture: an SVG or PNG file in data/, or picture bytes handed over at run time (a
// download). Headless it knows its path and its size in pixels; the back end decodes and
// uploads it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace platform {

class Texture {
public:
    Texture() = default;
    Texture(int width, int height) : width(width), height(height) {}

    // The file it came from (empty for a picture made in code).
    std::filesystem::path file;
    int width = 0;
    int height = 0;
    // The encoded picture given to LoadImage; empty for a file texture.
    std::vector<std::uint8_t> encoded;

    // Loads "name", else "name.svg", else "name.png"; nullptr when none exists.
    static std::shared_ptr<Texture> LoadResource(const std::filesystem::path& file);
    // Takes PNG bytes and their size; false (and no change) when they are not a PNG.
    bool LoadImage(std::vector<std::uint8_t> bytes);
};

// Width and height in pixels from a PNG header or an SVG root element; (0, 0) when the
// bytes say neither.
glm::ivec2 PngSize(std::span<const std::uint8_t> bytes);
glm::ivec2 SvgSize(std::string_view text);

}  // namespace platform
