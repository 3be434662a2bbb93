// The score list: the server's answer to a fetch of crew scores.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace online::protocol {

// A crew's board holds this many places.
inline constexpr std::size_t SCORE_LIST_LENGTH = 10;

struct ScoreLine {
    std::string name;
    float time = 0;
};

// One line per entry, best first: the name, a tab, the time text, a line feed.
std::string FormatScoreList(std::span<const ScoreLine> lines);

// Reads a list as the game does: lines split on line feeds (empty ones skipped), fields on
// tabs (empty ones skipped), name first and time second, further fields ignored, at most
// the first SCORE_LIST_LENGTH lines. A line with fewer than two fields or a time that does
// not parse ends the list; the lines before it are returned.
std::vector<ScoreLine> ParseScoreList(std::string_view body);

struct BoardRows {
    std::vector<ScoreLine> rows;
    std::size_t dropped = 0;  // lines among the first ten not taken
};

// The list as ParseScoreList reads it, less every line that breaks the board rules
// (NameRules.h, BoardTime.h): what the game stores is only what a board could hold.
BoardRows ParseBoardRows(std::string_view body);

}  // namespace online::protocol
