// Batches committing side by side on PostgreSQL that change the same riders' rows: batches
// that name them in opposite orders never wait for each other in a circle, and a batch the
// database rolls back to break a deadlock with another program goes again. Either way every
// post is stored.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ServerTest.h"
#include "server/PgConnection.h"
#include "server/ScoreStore.h"

namespace scores::testing {
namespace {

const std::string LEVEL = "levelcrewtf0";
const std::string CREW = "tundrafox";

WriteOp Post(const std::string& name, float time) {
    WriteOp op;
    op.name = name;
    op.time = time;
    op.level = LEVEL;
    op.crew = CREW;
    op.hash = name + std::to_string(time);
    return op;
}

const std::vector<WriteOutcome> BOTH_STORED{WriteOutcome::Stored, WriteOutcome::Stored};

class PostgresWritersTest : public ServerTest {
protected:
    // Board rows of riders A and B, and a database where updating a row to a time under 55
    // (of `sleepy` riders) sleeps for `sleepSeconds` while holding the row's lock.
    void SetUpBoard(const std::string& deadlockTimeout, const std::string& sleepy,
                    double sleepSeconds) {
        database_->Query("DO $$ BEGIN EXECUTE format('ALTER DATABASE %I SET deadlock_timeout = "
                         "%L', current_database(), '" +
                         deadlockTimeout + "'); END $$");
        store_ = OpenScoreStore(database_->Url(), 1, true);
        const std::vector<WriteOp> first{Post("A", 60), Post("B", 60)};
        ASSERT_EQ(store_->Apply(first, 0), BOTH_STORED);
        database_->Query(
            "CREATE FUNCTION slow_board() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
            "PERFORM pg_sleep(" + std::to_string(sleepSeconds) + "); RETURN NEW; END $$");
        database_->Query("CREATE TRIGGER slow AFTER UPDATE ON best FOR EACH ROW WHEN (NEW.time < "
                         "55 AND NEW.name IN (" + sleepy + ")) EXECUTE FUNCTION slow_board()");
    }

    // Applies `ops` on a thread of its own; the outcomes, or the error's text.
    std::thread ApplyApart(std::vector<WriteOp> ops, std::vector<WriteOutcome>& outcomes,
                           std::string& error) {
        return std::thread([this, ops = std::move(ops), &outcomes, &error] {
            try {
                outcomes = store_->Apply(ops, 0);
            } catch (const std::exception& e) {
                error = e.what();
            }
        });
    }

    // The board's rows by rider: riders tied in one batch may be listed either way.
    std::string Board() {
        std::vector<std::string> rows;
        for (const auto& line : store_->TopTen(LEVEL, CREW)) {
            rows.push_back(line.name + " " + std::to_string(line.time) + "\n");
        }
        std::sort(rows.begin(), rows.end());
        std::string text;
        for (const std::string& row : rows) text += row;
        return text;
    }

    std::unique_ptr<ScoreStore> store_;
};

TEST_F(PostgresWritersTest, BatchesNamingTheSameRidersInOppositeOrdersBothCommit) {
    // A deadlock would outlast every statement's time-out: the batches would fail, not retry.
    SetUpBoard("30s", "'A', 'B'", 0.3);
    std::vector<WriteOutcome> first, second;
    std::string firstError, secondError;
    std::thread a = ApplyApart({Post("A", 50), Post("B", 50)}, first, firstError);
    std::thread b = ApplyApart({Post("B", 45), Post("A", 45)}, second, secondError);
    a.join();
    b.join();
    EXPECT_EQ(firstError, "");
    EXPECT_EQ(secondError, "");
    EXPECT_EQ(first, BOTH_STORED);
    EXPECT_EQ(second, BOTH_STORED);
    EXPECT_EQ(Board(), "A 45.000000\nB 45.000000\n");
}

TEST_F(PostgresWritersTest, ABatchRolledBackToBreakADeadlockGoesAgain) {
    // Only the batch's update of A sleeps: it holds A, then waits for B, held by another
    // program's transaction, which then asks for A. The batch began waiting last, so it is
    // the one PostgreSQL rolls back.
    SetUpBoard("200ms", "'A'", 1.0);
    PgConnection other(database_->Url());
    other.Exec("BEGIN");
    other.Exec("UPDATE best SET time = time WHERE name = 'B'");
    std::vector<WriteOutcome> outcomes;
    std::string error;
    std::thread batch = ApplyApart({Post("B", 50), Post("A", 50)}, outcomes, error);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_NO_THROW(other.Exec("UPDATE best SET time = time WHERE name = 'A'"))
        << "the other transaction, not the batch, was rolled back";
    other.Exec("COMMIT");
    batch.join();
    EXPECT_EQ(error, "");
    EXPECT_EQ(outcomes, BOTH_STORED);
    EXPECT_EQ(Board(), "A 50.000000\nB 50.000000\n");
}

}  // namespace
}  // namespace scores::testing
