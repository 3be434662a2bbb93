// Float text with std::to_chars / std::from_chars: exact rounding and no dependence on
// the C locale.
#include "online/protocol/TimeText.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace online::protocol {

std::string FormatTimeText(float seconds) {
    std::array<char, 32> buffer{};
    // General format with precision 7 is printf's %.7g: scientific exactly when the decimal
    // exponent is below -4 or at least 7, trailing zeros removed.
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                      static_cast<double>(seconds), std::chars_format::general, 7);
    std::string text(buffer.data(), error == std::errc{} ? end : buffer.data());
    std::replace(text.begin(), text.end(), 'e', 'E');
    return text;
}

std::optional<float> ParseTimeText(std::string_view text) {
    std::string normalised(text);
    std::replace(normalised.begin(), normalised.end(), ',', '.');
    // from_chars takes no leading "+", which a general-format writer may still produce.
    const char* first = normalised.data();
    const char* last = normalised.data() + normalised.size();
    if (first != last && *first == '+') {
        ++first;
    }
    float value = 0;
    auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (error != std::errc{} || end != last || first == last) {
        return std::nullopt;
    }
    return value;
}

}  // namespace online::protocol
