// Where boards, crews and the post log are kept: SQLite in one file, or PostgreSQL.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "online/protocol/ReplayRequests.h"
#include "online/protocol/ScoreList.h"

namespace scores {

// One change, applied by the write queue with others in a single transaction: changes to
// one row in the order they were queued, changes to different rows in any order (they
// arrived together).
struct WriteOp {
    // Probe writes nothing: it shows that the write path commits (readiness).
    // StoreReplay keeps the replay of (level, crew, name, time), unchecked; JudgeReplay
    // writes the verifier's verdict on it.
    enum class Kind { PostScore, CreateCrew, Probe, StoreReplay, JudgeReplay };
    Kind kind = Kind::PostScore;
    std::string name;  // the rider (posts only)
    float time = 0;    // seconds (posts only)
    std::string level;
    std::string crew;
    std::string hash;      // the post's signature, kept with it (posts only)
    std::string skeleton;  // the crew's confusable skeleton (creations only)
    bool splittable = false;  // its fields joined also split into another valid post
    std::string replay;  // the replay as text (StoreReplay)
    std::string build;   // the build that recorded it (StoreReplay)
    online::protocol::ReplayState state = online::protocol::ReplayState::Unchecked;  // JudgeReplay
};

// A kept replay: its row's key, the build that recorded it and the replay as text.
struct StoredReplay {
    std::string level;
    std::string crew;
    std::string name;
    float time = 0;
    std::string build;
    std::string replay;
};

// What became of one change in a committed transaction.
enum class WriteOutcome {
    Stored,       // a post logged, a crew created (or there already)
    UnknownCrew,  // a post to a crew nobody created: nothing stored
    Repeated,     // the same post, signature and all, logged within the repeat window;
                  // a replay of a row that has one already
    Resplit,      // a post whose signature was logged with other fields: a re-split
    LookAlike,    // a crew whose skeleton equals another crew's
};

class ScoreStore {
public:
    virtual ~ScoreStore() = default;

    // The ten best of a board, fastest first, ties to the earlier post. Thread-safe.
    virtual std::vector<online::protocol::ScoreLine> TopTen(const std::string& level,
                                                            const std::string& crew) = 0;
    virtual bool CrewExists(const std::string& crew) = 0;
    // The board with what is known of each row's replay, in TopTen's order. `verifiedOnly`:
    // each rider's best time that was posted and whose replay is verified.
    virtual std::vector<online::protocol::ReplayRow> ReplayBoard(const std::string& level,
                                                                 const std::string& crew,
                                                                 bool verifiedOnly) = 0;
    // The replay of a row as text, if one is kept.
    virtual std::optional<std::string> ReplayOf(const std::string& level, const std::string& crew,
                                                const std::string& name, float time) = 0;
    // Every replay not yet judged, oldest first (for the verifier after a restart).
    virtual std::vector<StoredReplay> UncheckedReplays() = 0;
    // Cheap round trip for /healthz.
    virtual void Ping() = 0;

    // Applies every op in one durable transaction: when this returns, all of them are on
    // disk (for a store that syncs apart, once a Sync() begun after it has returned).
    // outcome[i] says what became of ops[i]; a post that is not Stored left nothing
    // behind. Identical posts are Repeated when the earlier one was received less than
    // `repeatWindowSeconds` ago. Throws when the transaction fails, in which case nothing
    // is stored. Called from at most Writers() threads at once.
    virtual std::vector<WriteOutcome> Apply(std::span<const WriteOp> ops,
                                            double repeatWindowSeconds) = 0;
    // How many transactions may commit at once. Above one, batches committed side by side
    // do not see each other's changes until they commit: two identical posts in two such
    // batches are both logged.
    virtual std::size_t Writers() const { return 1; }

    // Nonzero when Apply commits without waiting for the disk and Sync() puts every commit
    // made before it on disk, so that the next transaction need not wait for the sync: that
    // many syncs may run at once, one per lane, each lane on one thread at a time. Syncs
    // that overlap share the disk's flushes, so more commits are confirmed per second.
    virtual std::size_t SyncLanes() const { return 0; }
    // Throws when the sync fails; once one has failed, every later one throws too (what
    // the failed one did not write may be gone, and the log after it with it).
    virtual void Sync(std::size_t /*lane*/) {}

    // Recomputes every board from the post log.
    virtual void RebuildBoards() = 0;
};

// Opens "sqlite:FILE" or "postgresql://..." and creates or migrates its schema.
std::unique_ptr<ScoreStore> OpenScoreStore(const std::string& url, unsigned connections,
                                           bool durableCommits);

// The URL with any password replaced, fit for a log line.
std::string RedactedUrl(const std::string& url);

}  // namespace scores
