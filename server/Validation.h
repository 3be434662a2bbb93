// The rules every stored value must meet, so that each board line reads back the same in
// every client.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace scores {

// Longest rider or crew name, in Unicode characters.
inline constexpr std::size_t MAX_NAME_CHARACTERS = 32;

// Valid UTF-8 (no overlong forms, surrogates or values past U+10FFFF) of 1 to 32
// characters with no control characters (C0, DEL, C1): a tab or line feed in a name would
// split a score-list line.
bool IsValidName(std::string_view utf8);

// "levelcrewtf" followed by a course number in decimal without leading zeros.
bool IsValidLevelName(std::string_view levelName);

// The time text as a race time: a finite number of seconds in (0, 86400).
std::optional<float> ParseRaceTime(std::string_view timeText);

}  // namespace scores
