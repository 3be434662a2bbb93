// The replay requests of the score server, signed like the four score requests (MD5 of the
// raw values in wire order, the secret last): upload the replay of a posted time, list a
// board with what is known of each row's replay, download the replay of a board row.
// Replays travel as text (ReplayText.h), in the query of an upload and as the body of a
// download, so every request stays a plain GET.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "online/protocol/Requests.h"

namespace online::protocol {

inline constexpr std::string_view UPLOAD_REPLAY_PATH = "/fox/addreplaytf.php";
inline constexpr std::string_view REPLAY_BOARD_PATH = "/fox/displaycrewreplaystf.php";
inline constexpr std::string_view DOWNLOAD_REPLAY_PATH = "/fox/haereplaytf.php";

inline constexpr std::string_view KEY_REPLAY = "replay";
inline constexpr std::string_view KEY_RANK = "rank";

// A replay of a long race is a few kilobytes; the upload's whole request line must stay
// within the servers' 8 KiB header limit (ours and nginx's), so the replay is at most this.
inline constexpr std::size_t MAX_UPLOAD_REPLAY_BYTES = 5 * 1024;

// The replay of a posted time: the post's own fields and the replay as text.
struct UploadReplay {
    PostScore post;
    std::string replayText;  // EncodeReplayText of the file's bytes
};

// A board row by its place on the board (1 is the fastest), as the board lists it.
struct DownloadReplay {
    int rank = 1;
    std::string levelName;
    std::string crew;
};

// name, time text, level name, crew, replay text, secret.
std::string UploadReplayHashInput(const UploadReplay& upload, std::string_view secret);
// rank, level name, crew, secret: the rank's digits first, so no split of the joined text
// names another valid row.
std::string DownloadReplayHashInput(const DownloadReplay& download, std::string_view secret);

// "/fox/addreplaytf.php?name=…&time=…&levelname=…&ajoporukka=…&replay=…&hash=…"
std::string UploadReplayTarget(const UploadReplay& upload, std::string_view secret);
// "/fox/displaycrewreplaystf.php?levelName=…&ajoporukka=…&hash=…", signed as a score fetch.
std::string ReplayBoardTarget(const FetchScores& board, std::string_view secret);
// "/fox/haereplaytf.php?rank=…&levelName=…&ajoporukka=…&hash=…"
std::string DownloadReplayTarget(const DownloadReplay& download, std::string_view secret);

// "1" to "10" exactly (no sign, no leading zero).
std::optional<int> ParseRank(std::string_view text);

// What the server knows of a row's replay.
enum class ReplayState {
    None,          // no replay uploaded
    Unchecked,     // waiting for the verifier
    Verified,      // re-simulated to the posted time
    False,         // re-simulated, and the run is not the one posted
    Unverifiable,  // from a build the server does not have, or the re-run could not finish
};
std::string_view ReplayStateName(ReplayState state);  // "none", "unchecked", …
std::optional<ReplayState> ParseReplayState(std::string_view name);

struct ReplayRow {
    std::string name;
    float time = 0;
    ReplayState state = ReplayState::None;
    bool operator==(const ReplayRow&) const = default;
};

// The board with replays: the score list's rows in its order, each line
// "name<TAB>time<TAB>state<LF>"; the rank is the line's place.
std::string FormatReplayBoard(std::span<const ReplayRow> rows);
// Strict: every line must be a board name, a board time and a state, at most the board's
// ten; nullopt otherwise.
std::optional<std::vector<ReplayRow>> ParseReplayBoard(std::string_view body);

}  // namespace online::protocol
