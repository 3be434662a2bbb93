// Boards in one SQLite file: zero set-up, for a single server process (a lock file next to
// the database keeps out a second one).
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "server/ConnectionPool.h"
#include "server/FileLock.h"
#include "server/RecentSignatures.h"
#include "server/SignedPosts.h"
#include "server/ScoreStore.h"
#include "server/SqliteCheckpointer.h"
#include "server/SqliteConnection.h"
#include "server/WalSync.h"

namespace scores {

class SqliteStore : public ScoreStore {
public:
    SqliteStore(const std::string& path, unsigned readers, bool durableCommits);

    std::vector<online::protocol::ScoreLine> TopTen(const std::string& level,
                                                    const std::string& crew) override;
    bool CrewExists(const std::string& crew) override;
    std::vector<online::protocol::ReplayRow> ReplayBoard(const std::string& level,
                                                         const std::string& crew,
                                                         bool verifiedOnly) override;
    std::optional<std::string> ReplayOf(const std::string& level, const std::string& crew,
                                        const std::string& name, float time) override;
    std::vector<StoredReplay> UncheckedReplays() override;
    void Ping() override;
    std::vector<WriteOutcome> Apply(std::span<const WriteOp> ops,
                                    double repeatWindowSeconds) override;
    std::size_t SyncLanes() const override { return walSyncs_.size(); }
    void Sync(std::size_t lane) override;
    void RebuildBoards() override;

private:
    void Migrate();
    void FillSkeletons();
    void LoadSignedPosts();
    WriteOutcome CreateCrew(const WriteOp& op);
    WriteOutcome PostScore(const WriteOp& op, double repeatWindowSeconds);
    WriteOutcome StoreReplay(const WriteOp& op);
    WriteOutcome JudgeReplay(const WriteOp& op);
    // Repeated or Resplit when the post's signature is already logged, else Stored.
    WriteOutcome PriorPosts(const WriteOp& op, double repeatWindowSeconds);

    std::string path_;
    bool durableCommits_;
    FileLock lock_;
    // WAL lets readers run beside the one writer connection.
    SqliteConnection writer_;
    ConnectionPool<SqliteConnection> readers_;
    SqliteCheckpointer checkpointer_;
    // With durable commits the writer commits unsynced and these sync its log apart, each
    // through a descriptor of its own: a write-back error is reported once per descriptor,
    // so each lane hears of it.
    std::vector<std::unique_ptr<WalSync>> walSyncs_;
    std::atomic<bool> syncFailed_{false};
    // Signatures of the posts logged within the repeat window, and when (writer thread
    // only). Posts that cannot be re-split keep no signature in the file: an index of
    // random keys would dirty a page of its own for nearly every post of a commit.
    RecentSignatures recent_;
    SignedPosts signed_;  // the posts that keep their signature (writer thread only)
};

}  // namespace scores
