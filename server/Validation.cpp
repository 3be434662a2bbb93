#include "server/Validation.h"

#include <cmath>

#include "online/protocol/Requests.h"
#include "online/protocol/TimeText.h"

namespace scores {
namespace {

constexpr float LONGEST_RACE_SECONDS = 86400;
// Course numbers beyond this many digits are no course the game can have.
constexpr std::size_t MAX_COURSE_DIGITS = 6;

// Decodes one code point at `at`, advancing it; nullopt for any ill-formed sequence.
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if ((lead & 0xe0) == 0xc0) {
        length = 2, value = lead & 0x1f, minimum = 0x80;
    } else if ((lead & 0xf0) == 0xe0) {
        length = 3, value = lead & 0x0f, minimum = 0x800;
    } else if ((lead & 0xf8) == 0xf0) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        return std::nullopt;
    }
    if (at + length > text.size()) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xc0) != 0x80) return std::nullopt;
        value = (value << 6) | (next & 0x3f);
    }
    if (value < minimum || value > 0x10ffff || (value >= 0xd800 && value <= 0xdfff)) {
        return std::nullopt;
    }
    at += length;
    return value;
}

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7f && c <= 0x9f); }

}  // namespace

bool IsValidName(std::string_view utf8) {
    std::size_t characters = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        const std::optional<char32_t> c = DecodeUtf8(utf8, at);
        if (!c || IsControl(*c) || ++characters > MAX_NAME_CHARACTERS) return false;
    }
    return characters > 0;
}

bool IsValidLevelName(std::string_view levelName) {
    const std::string_view prefix = online::protocol::LEVEL_NAME_PREFIX;
    if (levelName.substr(0, prefix.size()) != prefix) return false;
    const std::string_view digits = levelName.substr(prefix.size());
    if (digits.empty() || digits.size() > MAX_COURSE_DIGITS) return false;
    if (digits.size() > 1 && digits.front() == '0') return false;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

std::optional<float> ParseRaceTime(std::string_view timeText) {
    const std::optional<float> seconds = online::protocol::ParseTimeText(timeText);
    if (!seconds || !std::isfinite(*seconds) || *seconds <= 0 || *seconds >= LONGEST_RACE_SECONDS) {
        return std::nullopt;
    }
    return seconds;
}

}  // namespace scores
