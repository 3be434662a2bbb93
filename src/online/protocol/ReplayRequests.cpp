/*
 * Builds the targets of the three replay requests and turns the replay board and its states into
 * text and back. Each target ends in a hash over the raw values, while escaping is applied only to
 * the query, so a checker has to hash the unescaped fields. The board's writer and reader share
 * one line layout and one table of state names, and must change together.
 */
#include "online/protocol/ReplayRequests.h"

#include <array>

#include "online/protocol/BoardTime.h"
#include "online/protocol/NameRules.h"
#include "online/protocol/ScoreList.h"
#include "online/protocol/Summailee.h"
#include "online/protocol/TimeText.h"
#include "online/protocol/UrlEscape.h"

namespace online::protocol {
namespace {

// Indexed by ReplayState's numeric value in both directions, so the order here must match the
// enumerators; a new state needs its name at the same position.
constexpr std::array<std::string_view, 5> STATE_NAMES{"none", "unchecked", "verified", "false",
                                                      "unverifiable"};

std::string Field(std::string_view key, std::string_view value) {
    std::string field(key);
    field += '=';
    field += value;
    return field;
}

}  // namespace

// The first four values are in the order PostScoreHashInput joins them; the replay text goes
// between them and the secret.
std::string UploadReplayHashInput(const UploadReplay& upload, std::string_view secret) {
    return upload.post.name + upload.post.timeText + upload.post.levelName + upload.post.crew +
           upload.replayText + std::string(secret);
}

std::string DownloadReplayHashInput(const DownloadReplay& download, std::string_view secret) {
    return std::to_string(download.rank) + download.levelName + download.crew +
           std::string(secret);
}

std::string UploadReplayTarget(const UploadReplay& upload, std::string_view secret) {
    const PostScore& post = upload.post;
    // The time and replay texts go in unescaped: the replay's base64url letters need no escaping,
    // and the text sent is then the very text hashed.
    return std::string(UPLOAD_REPLAY_PATH) + "?" + Field(KEY_NAME, UrlEscape(post.name)) + "&" +
           Field(KEY_TIME, post.timeText) + "&" + Field(KEY_POST_LEVEL, UrlEscape(post.levelName)) +
           "&" + Field(KEY_CREW, UrlEscape(post.crew)) + "&" + Field(KEY_REPLAY, upload.replayText) +
           "&" + Field(KEY_HASH, Summailee(UploadReplayHashInput(upload, secret)));
}

std::string ReplayBoardTarget(const FetchScores& board, std::string_view secret) {
    return std::string(REPLAY_BOARD_PATH) + "?" +
           Field(KEY_FETCH_LEVEL, UrlEscape(board.levelName)) + "&" +
           Field(KEY_CREW, UrlEscape(board.crew)) + "&" +
           Field(KEY_HASH, Summailee(FetchScoresHashInput(board, secret)));
}

std::string DownloadReplayTarget(const DownloadReplay& download, std::string_view secret) {
    return std::string(DOWNLOAD_REPLAY_PATH) + "?" +
           Field(KEY_RANK, std::to_string(download.rank)) + "&" +
           Field(KEY_FETCH_LEVEL, UrlEscape(download.levelName)) + "&" +
           Field(KEY_CREW, UrlEscape(download.crew)) + "&" +
           Field(KEY_HASH, Summailee(DownloadReplayHashInput(download, secret)));
}

std::optional<int> ParseRank(std::string_view text) {
    // Comparing with each rank's own spelling leaves no number to parse, so "01", "+1", an empty
    // text or a huge number simply matches nothing.
    for (int rank = 1; rank <= static_cast<int>(SCORE_LIST_LENGTH); ++rank) {
        if (text == std::to_string(rank)) return rank;
    }
    return std::nullopt;
}

std::string_view ReplayStateName(ReplayState state) {
    return STATE_NAMES[static_cast<std::size_t>(state)];
}

std::optional<ReplayState> ParseReplayState(std::string_view name) {
    for (std::size_t i = 0; i < STATE_NAMES.size(); ++i) {
        if (STATE_NAMES[i] == name) return static_cast<ReplayState>(i);
    }
    return std::nullopt;
}

std::string FormatReplayBoard(std::span<const ReplayRow> rows) {
    std::string body;
    for (const ReplayRow& row : rows) {
        // Fields are written without escaping. A board name holds no control characters, so a tab
        // or line feed can only be a separator; rows must therefore carry names that pass
        // IsBoardName.
        body += row.name + '\t' + FormatTimeText(row.time) + '\t' +
                std::string(ReplayStateName(row.state)) + '\n';
    }
    return body;
}

std::optional<std::vector<ReplayRow>> ParseReplayBoard(std::string_view body) {
    std::vector<ReplayRow> rows;
    while (!body.empty()) {
        const std::size_t end = body.find('\n');
        // The last line needs its line feed too, and text left over once the board is full refuses
        // the whole body. An empty body skips the loop and gives an empty list, not nullopt.
        if (end == std::string_view::npos || rows.size() == SCORE_LIST_LENGTH) return std::nullopt;
        const std::string_view line = body.substr(0, end);
        body.remove_prefix(end + 1);
        const std::size_t first = line.find('\t');
        // Without a first tab this searches from npos and finds nothing, so the one check below
        // covers both tabs. In "abc<TAB>5.25<TAB>verified" the tabs are at 3 and 8: the time is
        // the 4 characters from 4, the state starts at 9. A third tab would land in the state's
        // text, which then matches no name.
        const std::size_t second = line.find('\t', first == line.npos ? first : first + 1);
        if (second == std::string_view::npos) return std::nullopt;
        ReplayRow row;
        row.name = std::string(line.substr(0, first));
        const std::optional<float> time = ParseBoardTimeText(line.substr(first + 1, second - first - 1));
        const std::optional<ReplayState> state = ParseReplayState(line.substr(second + 1));
        if (!IsBoardName(row.name) || !time || !state) return std::nullopt;
        row.time = *time;
        row.state = *state;
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace online::protocol
