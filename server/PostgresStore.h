// Boards in PostgreSQL, shared by any number of server processes.
#pragma once

#include <memory>
#include <string>

#include "server/ConnectionPool.h"
#include "server/PgConnection.h"
#include "server/ScoreStore.h"

namespace scores {

// The notification channel on which every accepted post names its board ("level<TAB>crew"),
// so that the other processes drop their cached copy.
inline constexpr const char* BOARD_CHANNEL = "kelkka_boards";

class PostgresStore : public ScoreStore {
public:
    PostgresStore(const std::string& url, unsigned connections);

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
    std::size_t Writers() const override;
    void RebuildBoards() override;

private:
    void Migrate();
    // A writer connection that has not seen its server go (a restarting server says
    // goodbye on the socket): a broken one is replaced.
    static void Revive(ConnectionPool<PgConnection>::Lease& writer);
    std::vector<WriteOutcome> ApplyOnce(PgConnection& db, std::span<const WriteOp> ops,
                                        double repeatWindowSeconds, bool& commitSent);
    void FillSkeletons(PgConnection& db);
    // Runs `work` on a pooled connection; a connection lost to a database restart is
    // replaced and the read tried once more.
    template <typename Work>
    auto Read(Work work);

    std::string url_;
    ConnectionPool<PgConnection> pool_;
    // The writers' own, one per batch committing at once.
    ConnectionPool<PgConnection> writers_;
};

}  // namespace scores
