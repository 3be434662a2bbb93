/*
 * Turns score lines into text and back. SplitSkippingEmpty cuts the body into lines and each line
 * into fields, so the parser sees no empty piece. ParseBoardRows filters what ParseScoreList
 * returns and counts the remaining lines as dropped.
 */
#include "online/protocol/ScoreList.h"

#include <algorithm>

#include "online/protocol/BoardTime.h"
#include "online/protocol/NameRules.h"
#include "online/protocol/TimeText.h"

namespace online::protocol {
namespace {

// The non-empty pieces of `text` between separators.
std::vector<std::string_view> SplitSkippingEmpty(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    // The bound is inclusive because start may equal the size after a trailing separator; that
    // round finds an empty piece, then start becomes size + 1 and the loop ends.
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        if (end > start) {
            pieces.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return pieces;
}

}  // namespace

std::string FormatScoreList(std::span<const ScoreLine> lines) {
    std::string body;
    for (const ScoreLine& line : lines) {
        body += line.name;
        body += '\t';
        body += FormatTimeText(line.time);
        body += '\n';
    }
    return body;
}

std::vector<ScoreLine> ParseScoreList(std::string_view body) {
    std::vector<ScoreLine> lines;
    for (std::string_view line : SplitSkippingEmpty(body, '\n')) {
        if (lines.size() == SCORE_LIST_LENGTH) {
            break;
        }
        const std::vector<std::string_view> fields = SplitSkippingEmpty(line, '\t');
        if (fields.size() < 2) {
            break;
        }
        const std::optional<float> time = ParseTimeText(fields[1]);
        if (!time) {
            break;
        }
        lines.push_back({std::string(fields[0]), *time});
    }
    return lines;
}

BoardRows ParseBoardRows(std::string_view body) {
    BoardRows result;
    for (ScoreLine& line : ParseScoreList(body)) {
        if (IsBoardName(line.name) && IsBoardTime(line.time)) result.rows.push_back(std::move(line));
    }
    // The body is split again because ParseScoreList stops at a bad line without telling how many
    // followed. With 12 lines and an unreadable time in the third, two lines are parsed; if both
    // pass the rules, dropped is 10 - 2 = 8.
    const std::size_t lines = std::min(SplitSkippingEmpty(body, '\n').size(), SCORE_LIST_LENGTH);
    result.dropped = lines - result.rows.size();
    return result;
}

}  // namespace online::protocol
