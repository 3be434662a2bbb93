// Counting and cutting UTF-8 text by characters (code points), for carets and limits.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// Characters in `text`; a stray byte counts as one.
size_t Utf8Length(std::string_view text);
// The byte offset of character `index`, or the text's size past its end.
size_t Utf8Offset(std::string_view text, size_t index);

}  // namespace platform
