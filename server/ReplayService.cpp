/*
 * Answers three signed requests: storing a replay, listing a board's replays and fetching the
 * replay at a rank. Each handler parses its query, checks the signature, takes from the rate
 * limits and validates the fields, in that order, and returns a Reply at once if a step refuses.
 * Otherwise it returns nullopt and the answer comes through `later`, called from the write queue's
 * callback for an upload or from a task on databaseThreads for a read. Those callbacks capture
 * `this`, so the service must outlive the work it has handed out.
 */
#include "server/ReplayService.h"

#include <array>
#include <boost/asio/post.hpp>

#include "online/protocol/NameRules.h"
#include "online/protocol/ReplayText.h"
#include "online/protocol/Summailee.h"
#include "online/protocol/TimeText.h"
#include "replay/ReplayFile.h"
#include "server/Query.h"
#include "server/Secret.h"
#include "server/Validation.h"

namespace scores {
namespace {

using namespace online::protocol;

Reply Refuse(unsigned status, Refusal refusal) { return {status, "", refusal}; }

const Reply STORE_UNAVAILABLE{503, "", Refusal::StoreUnavailable};

// The handlers read q.values by position in these arrays, so moving an entry means renumbering the
// indexes there: the hash is values[5] here, values[2] for a board and values[3] for a download.
constexpr std::array<QueryField, 6> UPLOAD_FIELDS{{{KEY_NAME, true},
                                                   {KEY_TIME, false},
                                                   {KEY_POST_LEVEL, true},
                                                   {KEY_CREW, true},
                                                   {KEY_REPLAY, false},
                                                   {KEY_HASH, false}}};
constexpr std::array<QueryField, 3> BOARD_FIELDS{
    {{KEY_FETCH_LEVEL, true}, {KEY_CREW, true}, {KEY_HASH, false}}};
constexpr std::array<QueryField, 4> DOWNLOAD_FIELDS{
    {{KEY_RANK, false}, {KEY_FETCH_LEVEL, true}, {KEY_CREW, true}, {KEY_HASH, false}}};

// The longest text of a replay an upload may carry.
constexpr std::size_t MAX_REPLAY_TEXT = (MAX_UPLOAD_REPLAY_BYTES * 4 + 2) / 3;

// Why the replay cannot be the evidence for this post, or None; `build` set when it can. The
// time is compared as the post's text: seven digits name the time a board keeps, not
// always one float.
Refusal CheckReplay(const std::string& text, const PostScore& post, std::string& build) {
    // Checked before decoding, so an oversized text costs no decoding work. The limit allows four
    // characters for three bytes, rounded up: 10 bytes would give 42 / 3 = 14 characters.
    if (text.size() > MAX_REPLAY_TEXT) return Refusal::TooLarge;
    const std::optional<std::vector<std::uint8_t>> bytes = DecodeReplayText(text);
    if (!bytes) return Refusal::BadReplay;
    try {
        const replay::Replay run = replay::DecodeReplay(*bytes);
        // The replay must be of the posted level, end in a finish and show the posted time;
        // otherwise a genuine recording of another run could stand behind this post.
        if (LevelName(run.header.level) != post.levelName || run.outcome.ending != "finish" ||
            FormatTimeText(run.outcome.time) != post.timeText) {
            return Refusal::BadReplay;
        }
        build = run.header.buildId;
    } catch (const replay::ReplayError&) {
        return Refusal::BadReplay;
    }
    return Refusal::None;
}

}  // namespace

ReplayService::ReplayService(ReplayParts parts, std::string secret)
    : parts_(parts), secret_(std::move(secret)) {}

// The caller builds hashInput from the parsed fields and secret_; the digest is computed again
// here and compared with the one sent.
bool ReplayService::Signed(std::string_view hashInput, std::string_view hash) const {
    return HashMatches(Summailee(hashInput), hash);
}

std::optional<Reply> ReplayService::Upload(std::string_view query,
                                           const boost::asio::ip::address& client,
                                           ReplyHandler later) {
    QueryValues q = ParseQuery(query, UPLOAD_FIELDS);
    if (q.refusal != Refusal::None) return Refuse(400, q.refusal);
    UploadReplay upload{{q.values[0], q.values[1], q.values[2], q.values[3]}, q.values[4]};
    // Comes before the rate limits, so a request with a bad signature uses up none of the client's
    // tokens.
    if (!Signed(UploadReplayHashInput(upload, secret_), q.values[5])) {
        return Refuse(403, Refusal::BadHash);
    }
    // The first limit counts per rider name behind an address, the second per address whatever the
    // name, so changing names does not get past it. An upload refused by the first takes nothing
    // from the second.
    if (!parts_.uploadLimit.Allow(client, upload.post.name) || !parts_.ceiling.Allow(client)) {
        return Refuse(429, Refusal::RateLimited);
    }
    float time = 0;
    if (const Refusal bad = CheckPost(upload.post, parts_.courses, time); bad != Refusal::None) {
        return Refuse(400, bad);
    }
    std::string build;
    if (const Refusal bad = CheckReplay(upload.replayText, upload.post, build);
        bad != Refusal::None) {
        return Refuse(bad == Refusal::TooLarge ? 413 : 400, bad);
    }
    // The replay text moves out of `upload` here, so the checks that read it must stay above, and
    // later code must take it from `stored`.
    StoredReplay stored{upload.post.levelName, upload.post.crew, upload.post.name, time, build,
                        std::move(upload.replayText)};
    WriteOp op{WriteOp::Kind::StoreReplay, stored.name, time, stored.level, stored.crew};
    op.replay = stored.replay;
    op.build = build;
    // `op` has to be complete before this call, because the capture moves `stored` away. The
    // callback is mutable so that it can move `stored` on to the verifier.
    parts_.writes.Submit(std::move(op), [this, stored = std::move(stored), later = std::move(later)](
                                            std::optional<WriteOutcome> outcome) mutable {
        // No outcome means the write was not carried out as far as this service can tell, so the
        // client gets a 503 and nothing is queued for checking.
        if (!outcome) return later(STORE_UNAVAILABLE);
        switch (*outcome) {
            case WriteOutcome::Stored:
                // Past the queue's bound it stays unchecked until the next start.
                parts_.verifier.Enqueue(std::move(stored));
                return later({200, "", Refusal::None});
            // A repeat counts as success for the client, but its replay is not queued for the
            // verifier again.
            case WriteOutcome::Repeated:
                return later({200, "", Refusal::Repeated});
            default:
                return later(Refuse(404, Refusal::UnknownCrew));
        }
    });
    return std::nullopt;
}

std::optional<Reply> ReplayService::Board(std::string_view query,
                                          const boost::asio::ip::address& client,
                                          ReplyHandler later) {
    QueryValues q = ParseQuery(query, BOARD_FIELDS);
    if (q.refusal != Refusal::None) return Refuse(400, q.refusal);
    const FetchScores board{q.values[0], q.values[1]};
    if (!Signed(FetchScoresHashInput(board, secret_), q.values[2])) {
        return Refuse(403, Refusal::BadHash);
    }
    if (!parts_.readLimit.Allow(client)) return Refuse(429, Refusal::RateLimited);
    // Used only to test that the level is known; the time itself is ignored.
    if (!parts_.courses.FastestTime(board.levelName)) return Refuse(400, Refusal::BadLevel);
    if (!IsBoardName(board.crew)) return Refuse(400, Refusal::BadCrew);
    // The store is read on databaseThreads, so the calling thread does not wait for it. `board` is
    // captured by copy because this function returns before the task runs.
    boost::asio::post(parts_.databaseThreads, [this, board, later = std::move(later)] {
        std::string body;
        try {
            body = FormatReplayBoard(
                parts_.store.ReplayBoard(board.levelName, board.crew, parts_.verifiedOnly));
        } catch (const std::exception&) {
            return later(STORE_UNAVAILABLE);
        }
        // Kept outside the try block, so an exception thrown by `later` itself cannot lead to a
        // second reply.
        later({200, std::move(body), Refusal::None});
    });
    return std::nullopt;
}

std::optional<Reply> ReplayService::Download(std::string_view query,
                                             const boost::asio::ip::address& client,
                                             ReplyHandler later) {
    QueryValues q = ParseQuery(query, DOWNLOAD_FIELDS);
    if (q.refusal != Refusal::None) return Refuse(400, q.refusal);
    const std::optional<int> rank = ParseRank(q.values[0]);
    // A rank that is no place on a board is not signed as anything: refused first.
    if (!rank) return Refuse(400, Refusal::BadRank);
    const DownloadReplay download{*rank, q.values[1], q.values[2]};
    if (!Signed(DownloadReplayHashInput(download, secret_), q.values[3])) {
        return Refuse(403, Refusal::BadHash);
    }
    if (!parts_.readLimit.Allow(client)) return Refuse(429, Refusal::RateLimited);
    if (!parts_.courses.FastestTime(download.levelName)) return Refuse(400, Refusal::BadLevel);
    if (!IsBoardName(download.crew)) return Refuse(400, Refusal::BadCrew);
    boost::asio::post(parts_.databaseThreads, [this, download, later = std::move(later)] {
        std::optional<std::string> text;
        try {
            // The rank is resolved against the board as it stands now, with the same verifiedOnly
            // setting as Board uses, so both count places over the same kind of rows.
            const std::vector<ReplayRow> board =
                parts_.store.ReplayBoard(download.levelName, download.crew, parts_.verifiedOnly);
            // Ranks start at 1: on a board of three rows, rank 3 reads board[2] and rank 4 leaves
            // `text` empty. Rank 0 would pass this test and wrap the index, so ParseRank has to
            // refuse it.
            if (static_cast<std::size_t>(download.rank) <= board.size()) {
                const ReplayRow& row = board[static_cast<std::size_t>(download.rank) - 1];
                text = parts_.store.ReplayOf(download.levelName, download.crew, row.name, row.time);
            }
        } catch (const std::exception&) {
            return later(STORE_UNAVAILABLE);
        }
        // Covers both a rank past the end of the board and a row for which the store returned no
        // replay.
        if (!text) return later(Refuse(404, Refusal::NoReplay));
        later({200, std::move(*text), Refusal::None});
    });
    return std::nullopt;
}

}  // namespace scores
