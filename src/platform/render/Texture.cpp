/*
 * Finds picture files and reads their pixel size from the first bytes, without decoding the
 * picture. LoadResource picks the file, reads its head and tries it as a PNG, then as an SVG;
 * LoadImage accepts PNG bytes only and keeps them for later decoding. The size functions report
 * failure as (0, 0), which is how LoadResource knows to try the next format.
 */
#include "platform/render/Texture.h"

#include <cctype>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace platform {

namespace {

// The header of a picture file: PNG keeps its size in the first 24 bytes, an SVG in its
// root element, which sits near the top.
constexpr size_t kHeaderBytes = 4096;

// Returns only the bytes actually read: fewer than kHeaderBytes for a short file, none if it
// cannot be opened.
std::vector<std::uint8_t> ReadHead(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> head(kHeaderBytes);
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    return head;
}

std::uint32_t BigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

// The number at the start of an attribute value ("120", "120.5px"); 0 if none.
float LeadingNumber(std::string_view s) {
    float v = 0.0f;
    // On text that does not start with a number, from_chars leaves v untouched, hence the zero it
    // starts with.
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

// The value of attribute `name` inside one element's text, or "".
std::string_view Attribute(std::string_view element, std::string_view name) {
    for (size_t at = element.find(name); at != std::string_view::npos;
         at = element.find(name, at + 1)) {
        const bool wordStart = at > 0 && std::isspace(static_cast<unsigned char>(element[at - 1]));
        size_t i = at + name.size();
        while (i < element.size() && std::isspace(static_cast<unsigned char>(element[i]))) ++i;
        // A match inside a longer name is passed over: in "stroke-width" the text before "width"
        // is a hyphen, not a space, so the search goes on.
        if (!wordStart || i >= element.size() || element[i] != '=') continue;
        ++i;
        while (i < element.size() && std::isspace(static_cast<unsigned char>(element[i]))) ++i;
        if (i >= element.size() || (element[i] != '"' && element[i] != '\'')) continue;
        const char quote = element[i];
        const size_t end = element.find(quote, i + 1);
        if (end == std::string_view::npos) return {};
        return element.substr(i + 1, end - i - 1);
    }
    return {};
}

}  // namespace

glm::ivec2 PngSize(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // After the 8 signature bytes come the first chunk's length (4 bytes) and its type at offset
    // 12; width and height follow at 16 and 20, which makes 24 bytes the least that will do.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0 ||
        std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
        return {0, 0};
    }
    return {static_cast<int>(BigEndian32(bytes.data() + 16)),
            static_cast<int>(BigEndian32(bytes.data() + 20))};
}

glm::ivec2 SvgSize(std::string_view text) {
    const size_t start = text.find("<svg");
    if (start == std::string_view::npos) return {0, 0};
    const size_t end = text.find('>', start);
    // If the text ends before the closing '>', end is npos and substr stops at the end of the
    // text.
    const std::string_view element = text.substr(start, end - start);
    float w = LeadingNumber(Attribute(element, "width"));
    float h = LeadingNumber(Attribute(element, "height"));
    // One missing side is enough to take both from the view box, so the two always come from the
    // same source.
    if (w <= 0.0f || h <= 0.0f) {
        // "min-x min-y width height"; the picture is drawn at its view box size.
        std::string box(Attribute(element, "viewBox"));
        for (char& c : box) {
            // Commas may separate the numbers too: "0,0,64,32" is read as 0 0 64 32 and gives 64 x
            // 32.
            if (c == ',') c = ' ';
        }
        float values[4] = {0, 0, 0, 0};
        const char* p = box.data();
        const char* last = box.data() + box.size();
        for (float& v : values) {
            while (p < last && *p == ' ') ++p;
            p = std::from_chars(p, last, v).ptr;
        }
        // Where a number could not be read, its value is still 0, so a missing view box ends as
        // (0, 0).
        w = values[2];
        h = values[3];
    }
    return {static_cast<int>(w + 0.5f), static_cast<int>(h + 0.5f)};
}

std::shared_ptr<Texture> Texture::LoadResource(const std::filesystem::path& file) {
    for (const char* extension : {"", ".svg", ".png"}) {
        std::filesystem::path candidate = file;
        // The extension is appended, not swapped: "coin.v2" is tried as "coin.v2.svg". The first
        // regular file found is used, even if its size cannot be read.
        candidate += extension;
        if (!std::filesystem::is_regular_file(candidate)) continue;
        auto texture = std::make_shared<Texture>();
        texture->file = candidate;
        const std::vector<std::uint8_t> head = ReadHead(candidate);
        glm::ivec2 size = PngSize(head);
        if (size.x == 0) {
            size =
                SvgSize(std::string_view(reinterpret_cast<const char*>(head.data()), head.size()));
        }
        texture->width = size.x;
        texture->height = size.y;
        return texture;
    }
    return nullptr;
}

bool Texture::LoadImage(std::vector<std::uint8_t> bytes) {
    const glm::ivec2 size = PngSize(bytes);
    // Checked before any member changes, so a rejected picture leaves the texture as it was. A
    // width too large for int comes out negative here and is refused as well.
    if (size.x <= 0 || size.y <= 0) return false;
    width = size.x;
    height = size.y;
    encoded = std::move(bytes);
    return true;
}

}  // namespace platform
