// Which race times a board holds, one definition for the game and the score server.
#pragma once

#include <optional>
#include <string_view>

namespace online::protocol {

// No course is ridden in under a second (each server also has a fastest plausible time
// per course, well above this), and no race is a day long.
inline constexpr float SHORTEST_RACE_SECONDS = 1;
inline constexpr float LONGEST_RACE_SECONDS = 86400;

// Finite and in [1, 86400) seconds.
bool IsBoardTime(float seconds);

// The time text exactly as the game writes it (FormatTimeText, with "." or the device's
// ","), read as a board time. Every other spelling of a number ("05.25", "5.250", "+5.25",
// "5.25E+00") is refused: with one spelling per time, digits cannot be moved between a
// signed post's name and time.
std::optional<float> ParseBoardTimeText(std::string_view text);

}  // namespace online::protocol
