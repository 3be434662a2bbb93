/*
 * Turns UTF-8 text into the mask bytes used for XOR. NextCodePoint decodes and checks one sequence
 * at a time and moves the index on, and Utf16LowBytes splits each code point into units and keeps
 * their low bytes.
 */
#include "dormant/savedstate/Utf16.h"

#include <cstdint>

namespace PrefsEditor {
namespace {

constexpr char32_t REPLACEMENT = 0xfffd;

// Decodes one code point at text[i], advancing i; REPLACEMENT for a malformed byte.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(text[at]); };
    const std::uint8_t lead = byte(i);
    // Sequence length, payload bits of the lead byte and the least code point that needs
    // this length (anything below is an overlong form).
    struct Form {
        std::uint8_t mask, pattern, payload;
        std::size_t length;
        char32_t minimum;
    };
    static constexpr Form forms[] = {
        {0xe0, 0xc0, 0x1f, 2, 0x80}, {0xf0, 0xe0, 0x0f, 3, 0x800}, {0xf8, 0xf0, 0x07, 4, 0x10000}};
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    const Form* form = nullptr;
    // The patterns exclude one another, so at most one form matches; a stray continuation byte
    // matches none.
    for (const Form& f : forms) {
        if ((lead & f.mask) == f.pattern) form = &f;
    }
    if (form == nullptr) {
        ++i;
        return REPLACEMENT;
    }
    const std::size_t length = form->length;
    const char32_t minimum = form->minimum;
    char32_t codePoint = lead & form->payload;
    if (i + length > text.size()) {
        // A failed sequence moves on by one byte only, so the bytes after it are tried afresh as
        // leads.
        ++i;
        return REPLACEMENT;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xc0) != 0x80) {
            ++i;
            return REPLACEMENT;
        }
        // Each continuation byte adds six bits: e2 82 ac builds up to 0x20ac.
        codePoint = (codePoint << 6) | (byte(i + k) & 0x3f);
    }
    const bool valid =
        codePoint >= minimum && codePoint <= 0x10ffff && (codePoint < 0xd800 || codePoint > 0xdfff);
    i += valid ? length : 1;
    return valid ? codePoint : REPLACEMENT;
}

}  // namespace

std::string Utf16LowBytes(std::string_view utf8) {
    std::string out;
    // Enough for any input, since no sequence gives more bytes than it has.
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t codePoint = NextCodePoint(utf8, i);
        if (codePoint >= 0x10000) {
            // For U+1F600 the offset is 0xf600, the units are 0xd83d and 0xde00, and the bytes
            // kept are 3d and 00.
            const char32_t offset = codePoint - 0x10000;
            out += static_cast<char>((0xd800 + (offset >> 10)) & 0xff);
            out += static_cast<char>((0xdc00 + (offset & 0x3ff)) & 0xff);
        } else {
            out += static_cast<char>(codePoint & 0xff);
        }
    }
    return out;
}

}  // namespace PrefsEditor
