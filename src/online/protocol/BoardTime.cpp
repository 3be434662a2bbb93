/*
 * Decides which times a board accepts, and reads a time text by parsing it, checking its range and
 * writing it back for comparison.
 */
#include "online/protocol/BoardTime.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "online/protocol/TimeText.h"

namespace online::protocol {

bool IsBoardTime(float seconds) {
    return std::isfinite(seconds) && seconds >= SHORTEST_RACE_SECONDS &&
           seconds < LONGEST_RACE_SECONDS;
}

std::optional<float> ParseBoardTimeText(std::string_view text) {
    const std::optional<float> seconds = ParseTimeText(text);
    if (!seconds || !IsBoardTime(*seconds)) return std::nullopt;
    // Only the comma is mapped before the comparison, so "5,25" passes as "5.25".
    std::string pointed(text);
    std::replace(pointed.begin(), pointed.end(), ',', '.');
    if (pointed != FormatTimeText(*seconds)) return std::nullopt;
    return seconds;
}

}  // namespace online::protocol
