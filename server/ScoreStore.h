// Where boards, crews and the post log are kept: SQLite in one file, or PostgreSQL.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "online/protocol/ScoreList.h"

namespace scores {

// One change, applied by the write queue in order with others in a single transaction.
struct WriteOp {
    enum class Kind { PostScore, CreateCrew };
    Kind kind = Kind::PostScore;
    std::string name;  // the rider (posts only)
    float time = 0;    // seconds (posts only)
    std::string level;
    std::string crew;
};

class ScoreStore {
public:
    virtual ~ScoreStore() = default;

    // The ten best of a board, fastest first, ties to the earlier post. Thread-safe.
    virtual std::vector<online::protocol::ScoreLine> TopTen(const std::string& level,
                                                            const std::string& crew) = 0;
    virtual bool CrewExists(const std::string& crew) = 0;
    // Cheap round trip for /healthz.
    virtual void Ping() = 0;

    // Applies every op in one durable transaction: when this returns, all of them are on
    // disk. taken[i] is false for a post to a crew that does not exist (nothing stored for
    // it). Throws when the transaction fails, in which case nothing is stored. Called from
    // the single writer thread only.
    virtual std::vector<bool> Apply(std::span<const WriteOp> ops) = 0;

    // Recomputes every board from the post log.
    virtual void RebuildBoards() = 0;
};

// Opens "sqlite:FILE" or "postgresql://..." and creates or migrates its schema.
std::unique_ptr<ScoreStore> OpenScoreStore(const std::string& url, unsigned connections,
                                           bool durableCommits);

// The URL with any password replaced, fit for a log line.
std::string RedactedUrl(const std::string& url);

}  // namespace scores
