// Boards in one SQLite file: zero set-up, for a single server process (a lock file next to
// the database keeps out a second one).
#pragma once

#include <string>

#include "server/ConnectionPool.h"
#include "server/FileLock.h"
#include "server/ScoreStore.h"
#include "server/SqliteConnection.h"

namespace scores {

class SqliteStore : public ScoreStore {
public:
    SqliteStore(const std::string& path, unsigned readers, bool durableCommits);

    std::vector<online::protocol::ScoreLine> TopTen(const std::string& level,
                                                    const std::string& crew) override;
    bool CrewExists(const std::string& crew) override;
    void Ping() override;
    std::vector<bool> Apply(std::span<const WriteOp> ops) override;
    void RebuildBoards() override;

private:
    void Migrate();

    std::string path_;
    bool durableCommits_;
    FileLock lock_;
    // WAL lets readers run beside the one writer connection.
    SqliteConnection writer_;
    ConnectionPool<SqliteConnection> readers_;
};

}  // namespace scores
