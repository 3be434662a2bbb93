/*
 * Converts ints and floats to text and back, with to_chars and from_chars keeping floats
 * independent of the locale. Parsing trims white space, strips group commas if asked, drops a
 * leading plus and then requires from_chars to consume all that remains.
 */
#include "savedstate/NumberText.h"

#include <charconv>
#include <cmath>

namespace savedstate {
namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// from_chars takes "-" but not "+": drop a "+" that a digit or point follows.
std::string_view DropPlus(std::string_view text) {
    // The look-ahead keeps "+-5" refused: with the plus gone, from_chars would accept "-5".
    if (text.size() > 1 && text[0] == '+' && (IsDigit(text[1]) || text[1] == '.')) {
        text.remove_prefix(1);
    }
    return text;
}

// "1,000.5" -> "1000.5": commas only between digits of the whole part.
std::optional<std::string> WithoutGroupSeparators(std::string_view text) {
    std::string out;
    bool inWholePart = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ',') {
            // In "1,000" the comma has a digit on each side and is dropped; ",5", "1,,0" and
            // "1.5,0" all fail.
            const bool betweenDigits = inWholePart && i > 0 && IsDigit(text[i - 1]) &&
                                       i + 1 < text.size() && IsDigit(text[i + 1]);
            if (!betweenDigits) return std::nullopt;
            continue;
        }
        // A sign leaves the whole part open, so "-1,000" passes; a point or an exponent letter
        // closes it.
        if (!IsDigit(c) && c != '-' && c != '+') inWholePart = false;
        out += c;
    }
    return out;
}

}  // namespace

std::string FormatInt(int value) { return std::to_string(value); }

std::string FormatFloat(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    std::string text(buffer, result.ptr);
    for (char& c : text) {
        if (c == 'e') c = 'E';
    }
    return text;
}

std::optional<int> ParseInt(std::string_view text) {
    text = DropPlus(Trim(text));
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12abc" fails here because from_chars stops after 12; a number beyond int range sets ec.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::optional<float> ParseFloat(std::string_view text, bool allowGroupSeparators) {
    text = Trim(text);
    // Declared outside the block because text becomes a view into it and is still read after the
    // block ends.
    std::string ungrouped;
    if (allowGroupSeparators) {
        auto cleaned = WithoutGroupSeparators(text);
        if (!cleaned) return std::nullopt;
        ungrouped = std::move(*cleaned);
        text = ungrouped;
    }
    text = DropPlus(text);
    float value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace savedstate
