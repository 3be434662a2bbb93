// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks) for stored values.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

std::string Base64Encode(std::string_view bytes);

// Strict: nothing but the standard alphabet, a length that is a multiple of four and at most
// two "=" at the end; anything else is nullopt rather than a best guess.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace platform
