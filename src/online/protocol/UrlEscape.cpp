/*
 * Escapes text for a query string byte by byte and reverses it. UrlEscape sorts bytes with
 * PassesUnescaped and cannot fail, while UrlUnescape rebuilds bytes through HexValue and gives up
 * on the first malformed escape. Neither looks at characters, so a multi-byte UTF-8 letter becomes
 * several escapes.
 */
#include "online/protocol/UrlEscape.h"

namespace online::protocol {
namespace {

bool PassesUnescaped(unsigned char byte) {
    if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
        (byte >= '0' && byte <= '9')) {
        return true;
    }
    switch (byte) {
        case '(':
        case ')':
        case '*':
        case '-':
        case '.':
        case '_':
        case '~':
            return true;
        default:
            return false;
    }
}

int HexValue(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    return -1;
}

}  // namespace

std::string UrlEscape(std::string_view text) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string escaped;
    // Three output bytes for one input byte is the worst case, so the string does not grow again
    // in the loop.
    escaped.reserve(text.size() * 3);
    for (char c : text) {
        // Where char is signed, a byte above 0x7f would be negative and byte >> 4 could not index
        // HEX.
        const auto byte = static_cast<unsigned char>(c);
        if (PassesUnescaped(byte)) {
            escaped += c;
        } else if (byte == ' ') {
            escaped += '+';
        } else {
            escaped += '%';
            escaped += HEX[byte >> 4];
            escaped += HEX[byte & 0x0f];
        }
    }
    return escaped;
}

std::optional<std::string> UrlUnescape(std::string_view text) {
    std::string raw;
    raw.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            raw += ' ';
        } else if (c == '%') {
            // Both digits must lie inside the text: "%4" has size 2, so 0 + 2 >= 2 refuses it,
            // while "%41" passes.
            if (i + 2 >= text.size()) {
                return std::nullopt;
            }
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high < 0 || low < 0) {
                return std::nullopt;
            }
            // For "%c3" this is 12 * 16 + 3 = 195. The loop's own increment then steps over the
            // third character.
            raw += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            raw += c;
        }
    }
    return raw;
}

}  // namespace online::protocol
