// UTF-16 code units of UTF-8 text, for the secure layer's pass phrase, which is XORed in as
// 16-bit characters (only their low bytes count).
#pragma once

#include <string>
#include <string_view>

namespace PrefsEditor {

// The low byte of each UTF-16 code unit of utf8, in order; a code point above U+FFFF gives
// two units (its surrogate pair), and each malformed byte gives one U+FFFD.
std::string Utf16LowBytes(std::string_view utf8);

}  // namespace PrefsEditor
