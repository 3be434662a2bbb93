// The URL escape of names, level names and crews in the score server's query strings.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace online::protocol {

// ASCII letters, digits and ( ) * - . _ ~ pass; a space becomes "+"; every other byte
// becomes "%" and two lower-case hex digits ("ä" gives "%c3%a4").
std::string UrlEscape(std::string_view text);

// The inverse: "+" is a space, "%" and two hex digits of either case is that byte, other
// bytes stand for themselves. A "%" not followed by two hex digits makes the text invalid.
std::optional<std::string> UrlUnescape(std::string_view text);

}  // namespace online::protocol
