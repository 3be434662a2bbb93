/*
 * Keeps crews, posts, best times and replays in one SQLite file, with one connection for writing
 * and a pool of them for reading. Construction brings the schema up to date and loads the stored
 * signatures into memory. Apply() then runs a batch of operations in one transaction and returns
 * an outcome for each, and the signatures held in memory follow its commit or rollback. With
 * durable commits a batch may not be on disk when Apply() returns, so Sync() has to succeed before
 * the batch is confirmed to anyone.
 */
#include "server/SqliteStore.h"

#include "online/protocol/NameRules.h"
#include "online/protocol/Requests.h"
#include "server/ReplaySql.h"

namespace scores {
namespace {

// Each entry moves the schema one version on; PRAGMA user_version records how far a file
// has come. Never edit a shipped entry, add one.
const char* const MIGRATIONS[] = {
    R"sql(
    CREATE TABLE crews(name TEXT PRIMARY KEY, created_at INTEGER NOT NULL);
    -- Every accepted post, never changed: the boards can always be rebuilt from it.
    CREATE TABLE posts(id INTEGER PRIMARY KEY, received_at INTEGER NOT NULL,
                       name TEXT NOT NULL, time REAL NOT NULL,
                       level TEXT NOT NULL, crew TEXT NOT NULL);
    CREATE TRIGGER posts_no_update BEFORE UPDATE ON posts
        BEGIN SELECT RAISE(ABORT, 'posts is append-only'); END;
    CREATE TRIGGER posts_no_delete BEFORE DELETE ON posts
        BEGIN SELECT RAISE(ABORT, 'posts is append-only'); END;
    -- Each rider's best time per board.
    CREATE TABLE best(level TEXT NOT NULL, crew TEXT NOT NULL, name TEXT NOT NULL,
                      time REAL NOT NULL, post_id INTEGER NOT NULL,
                      PRIMARY KEY(level, crew, name));
    CREATE INDEX best_board ON best(level, crew, time, post_id);
    )sql",
    // Each post keeps its signature, so a signature seen again is recognised; each crew
    // its confusable skeleton (filled in for older crews by FillSkeletons).
    R"sql(
    ALTER TABLE posts ADD COLUMN hash TEXT;
    CREATE INDEX posts_hash ON posts(hash) WHERE hash IS NOT NULL;
    ALTER TABLE crews ADD COLUMN skeleton TEXT;
    CREATE INDEX crews_skeleton ON crews(skeleton);
    )sql",
    // The replay of a row, one per (board, rider, time), and the verifier's verdict on it.
    R"sql(
    CREATE TABLE replays(id INTEGER PRIMARY KEY, received_at INTEGER NOT NULL,
                         level TEXT NOT NULL, crew TEXT NOT NULL, name TEXT NOT NULL,
                         time REAL NOT NULL, build TEXT NOT NULL, replay TEXT NOT NULL,
                         state TEXT NOT NULL, UNIQUE(level, crew, name, time));
    CREATE INDEX replays_unchecked ON replays(id) WHERE state = 'unchecked';
    CREATE INDEX posts_row ON posts(level, crew, name, time);
    )sql",
    // Boards keyed by their primary key alone: a rowid table kept the same rows twice, in
    // the table and in its key's index, so each post dirtied one more random page.
    R"sql(
    CREATE TABLE best_keyed(level TEXT NOT NULL, crew TEXT NOT NULL, name TEXT NOT NULL,
                            time REAL NOT NULL, post_id INTEGER NOT NULL,
                            PRIMARY KEY(level, crew, name)) WITHOUT ROWID;
    INSERT INTO best_keyed SELECT level, crew, name, time, post_id FROM best;
    DROP TABLE best;
    ALTER TABLE best_keyed RENAME TO best;
    CREATE INDEX best_board ON best(level, crew, time, post_id);
    )sql",
    // Signatures are found through SignedPosts in memory: this index, keyed at random,
    // dirtied a page of its own for nearly every post it held.
    R"sql(
    DROP INDEX IF EXISTS posts_hash;
    )sql",
};

// Syncs of the log that may run at once. One sync at a time left the disk idle between
// flushes; here four overlapping ones confirmed several times as many commits per second.
constexpr std::size_t SYNC_LANES = 4;

// A state name that does not parse reads as None, so one odd row does not fail a whole board.
online::protocol::ReplayState StateOf(const std::string& name) {
    return online::protocol::ParseReplayState(name).value_or(online::protocol::ReplayState::None);
}

}  // namespace

// writer_ has to be constructed before checkpointer_, which installs its hook on the writer's
// handle.
SqliteStore::SqliteStore(const std::string& path, unsigned readers, bool durableCommits)
    : path_(path),
      durableCommits_(durableCommits),
      lock_(path + ".lock"),
      writer_(path, durableCommits),
      readers_(readers,
               [this] { return std::make_unique<SqliteConnection>(path_, durableCommits_); }),
      checkpointer_(path, durableCommits, writer_.Handle()) {
    // Room for the index pages posts land on at random, which a commit would otherwise
    // read back from the file one at a time.
    writer_.Exec("PRAGMA cache_size=-65536");
    Migrate();
    // Comes after Migrate(), which adds the hash column this reads.
    LoadSignedPosts();
    if (durableCommits_) {
        // The schema is on disk (synced above); from here on the log is synced apart, and
        // no change is confirmed before that sync.
        writer_.Exec("PRAGMA synchronous=OFF");
        for (std::size_t lane = 0; lane < SYNC_LANES; ++lane) {
            walSyncs_.push_back(std::make_unique<WalSync>(path_));
        }
    }
}

// For a store with durable commits, and lanes 0 to 3. Without them walSyncs_ is empty, at()
// throws, and that counts as a failed sync like any other.
void SqliteStore::Sync(std::size_t lane) {
    // After a failed sync the system may drop the unwritten pages, and a later sync could then
    // succeed without their data. So the flag is shared by all lanes and is not cleared here once
    // set.
    if (syncFailed_.load()) {
        throw std::runtime_error("an earlier sync of the log failed: nothing more is confirmed");
    }
    try {
        walSyncs_.at(lane)->Sync();
    } catch (...) {
        syncFailed_.store(true);
        throw;
    }
}

// The schema changes, the version number and the default crew go in as one transaction, so a
// failure part way leaves the file at the version it had. IMMEDIATE takes the write lock before
// the version is read, so no other writer can move it in between.
void SqliteStore::Migrate() {
    writer_.Exec("BEGIN IMMEDIATE");
    try {
        long long current = 0;
        {
            // Finished before the migrations run: a table is not dropped under a reader.
            SqliteStatement version(writer_.Handle(), "PRAGMA user_version");
            version.Step();
            current = version.IntColumn(0);
        }
        const long long target = static_cast<long long>(std::size(MIGRATIONS));
        // A new file has version 0 and runs all five entries; a file at version 3 runs the entries
        // at index 3 and 4 and ends at 5.
        for (long long v = current; v < target; ++v) {
            writer_.Exec(MIGRATIONS[v]);
        }
        writer_.Exec(("PRAGMA user_version=" + std::to_string(target)).c_str());
        // Prepared only now because the statement names the skeleton column, which the migrations
        // add. On later starts the crew is already there and the insert does nothing.
        SqliteStatement& insertCrew = writer_.InsertCrew();
        insertCrew.Bind(1, online::protocol::DEFAULT_CREW);
        insertCrew.Bind(2, online::protocol::ConfusableSkeleton(online::protocol::DEFAULT_CREW));
        insertCrew.Step();
        insertCrew.Reset();
        FillSkeletons();
        writer_.Exec("COMMIT");
    } catch (...) {
        writer_.Exec("ROLLBACK");
        throw;
    }
}

// Rows with a NULL hash belong to posts that were not splittable and are left out.
void SqliteStore::LoadSignedPosts() {
    SqliteStatement all(writer_.Handle(), "SELECT id, hash FROM posts WHERE hash IS NOT NULL");
    while (all.Step()) signed_.Add(all.TextColumn(1), all.IntColumn(0));
    // Clears the pending list; otherwise the rollback of a first failed batch would also forget
    // the signatures loaded here.
    signed_.Keep();
}

// Gives a skeleton to crews that have none. CreateCrew() stores one with each new crew, so once a
// file has been through this there is normally nothing left to fill.
void SqliteStore::FillSkeletons() {
    // The names are gathered first, so that the updates do not change rows and index entries the
    // SELECT is still walking over.
    std::vector<std::string> names;
    {
        SqliteStatement missing(writer_.Handle(), "SELECT name FROM crews WHERE skeleton IS NULL");
        while (missing.Step()) names.push_back(missing.TextColumn(0));
    }
    SqliteStatement fill(writer_.Handle(), "UPDATE crews SET skeleton = ?1 WHERE name = ?2");
    for (const std::string& name : names) {
        fill.Bind(1, online::protocol::ConfusableSkeleton(name));
        fill.Bind(2, name);
        fill.Step();
        fill.Reset();
    }
}

// Refuses a name when a different crew has the same skeleton. It reads through the writer's
// connection and so sees crews created earlier in the same batch: of two new names with one
// skeleton, the first is Stored and the second is LookAlike. A crew's own name does not count
// against it, so creating an existing crew again inserts nothing and answers Stored.
WriteOutcome SqliteStore::CreateCrew(const WriteOp& op) {
    SqliteStatement& lookAlike = writer_.LookAlikeCrew();
    lookAlike.Bind(1, op.skeleton);
    lookAlike.Bind(2, op.crew);
    const bool taken = lookAlike.Step();
    lookAlike.Reset();
    if (taken) return WriteOutcome::LookAlike;
    SqliteStatement& insert = writer_.InsertCrew();
    insert.Bind(1, op.crew);
    insert.Bind(2, op.skeleton);
    insert.Step();
    insert.Reset();
    return WriteOutcome::Stored;
}

// Compares the post with the stored ones that share its signature. One with other fields means the
// same signature was split differently, and that ends the search as Resplit whatever its age and
// even if a repeat was found before it. Stored means nothing stands in the way of logging the
// post.
WriteOutcome SqliteStore::PriorPosts(const WriteOp& op, double repeatWindowSeconds) {
    WriteOutcome outcome = WriteOutcome::Stored;
    for (const long long id : signed_.Find(op.hash)) {
        SqliteStatement& prior = writer_.PostById();
        prior.Bind(1, id);
        try {
            // A row whose signature differs only shares the digest.
            if (prior.Step() && prior.TextColumn(5) == op.hash) {
                // The time was a float widened to double when stored, so narrowing it again gives
                // back the exact value and == is reliable.
                const bool same = prior.TextColumn(0) == op.name &&
                                  static_cast<float>(prior.RealColumn(1)) == op.time &&
                                  prior.TextColumn(2) == op.level && prior.TextColumn(3) == op.crew;
                if (!same) {
                    prior.Reset();
                    return WriteOutcome::Resplit;
                }
                // Column 4 is the post's age in whole seconds. With a window of 600, an identical
                // post 599 seconds old makes this one a repeat, while one 600 seconds old lets it
                // be logged again.
                if (static_cast<double>(prior.IntColumn(4)) < repeatWindowSeconds) {
                    outcome = WriteOutcome::Repeated;
                }
            }
        } catch (...) {
            // The statement is shared through the connection, and SQLite refuses new bindings on
            // one left in the middle of its rows.
            prior.Reset();
            throw;
        }
        prior.Reset();
    }
    return outcome;
}

// Checks for an earlier copy, logs the post, updates the rider's best time and then remembers the
// signature. The outcomes other than Stored return before anything is remembered, so a post
// refused for an unknown crew can be sent again once the crew exists.
WriteOutcome SqliteStore::PostScore(const WriteOp& op, double repeatWindowSeconds) {
    // A splittable post's signature is in the file: it tells a repeat from a re-split.
    if (op.splittable) {
        if (const WriteOutcome prior = PriorPosts(op, repeatWindowSeconds);
            prior != WriteOutcome::Stored) {
            return prior;
        }
    } else if (recent_.Seen(op.hash, repeatWindowSeconds)) {
        return WriteOutcome::Repeated;
    }
    // Selects its row only where the crew exists, so the change count below is 1 for a logged post
    // and 0 for an unknown crew.
    SqliteStatement& insert = writer_.InsertPost();
    insert.Bind(1, op.name);
    insert.Bind(2, static_cast<double>(op.time));
    insert.Bind(3, op.level);
    insert.Bind(4, op.crew);
    // A default string_view has a null data pointer, which SQLite binds as NULL, so
    // LoadSignedPosts() will skip this post.
    insert.Bind(5, op.splittable ? std::string_view(op.hash) : std::string_view());
    insert.Step();
    insert.Reset();
    // Read from the connection rather than through RETURNING, which gathers its rows in
    // a temporary table opened and closed for every post.
    if (sqlite3_changes(writer_.Handle()) != 1) return WriteOutcome::UnknownCrew;
    // Valid only because a row was just inserted; after an insert of nothing this would still give
    // an earlier row's id.
    const long long postId = sqlite3_last_insert_rowid(writer_.Handle());
    // A slower post stays in the log but leaves the board alone: 41.5 after a best of 40.2 changes
    // nothing here.
    SqliteStatement& upsert = writer_.UpsertBest();
    upsert.Bind(1, op.level);
    upsert.Bind(2, op.crew);
    upsert.Bind(3, op.name);
    upsert.Bind(4, static_cast<double>(op.time));
    upsert.Bind(5, postId);
    upsert.Step();
    upsert.Reset();
    // Takes effect at once, so a second copy later in the same batch is found, but stays pending
    // until Apply() commits.
    if (op.splittable) signed_.Add(op.hash, postId);
    recent_.Add(op.hash);
    return WriteOutcome::Stored;
}

// The table holds one replay per level, crew, name and time. A second upload for the same row is
// dropped by ON CONFLICT, the first one stays, and the change count of 0 becomes Repeated.
WriteOutcome SqliteStore::StoreReplay(const WriteOp& op) {
    SqliteStatement& crew = writer_.CrewExists();
    crew.Bind(1, op.crew);
    const bool known = crew.Step();
    crew.Reset();
    if (!known) return WriteOutcome::UnknownCrew;
    SqliteStatement insert(writer_.Handle(), R"sql(
        INSERT INTO replays(received_at, level, crew, name, time, build, replay, state)
        VALUES (unixepoch(), ?1, ?2, ?3, ?4, ?5, ?6, 'unchecked') ON CONFLICT DO NOTHING
    )sql");
    insert.Bind(1, op.level);
    insert.Bind(2, op.crew);
    insert.Bind(3, op.name);
    // The same widening from float is used wherever a time is stored or looked up, which keeps
    // equality on the column exact. The float 41.3 is stored as about 41.2999992, and a search for
    // the double 41.3 would miss it.
    insert.Bind(4, static_cast<double>(op.time));
    insert.Bind(5, op.build);
    insert.Bind(6, op.replay);
    insert.Step();
    return sqlite3_changes(writer_.Handle()) == 1 ? WriteOutcome::Stored : WriteOutcome::Repeated;
}

// Only an unchecked replay takes a verdict, so the first one stands and later ones change nothing.
// The answer is Stored even when no row matched.
WriteOutcome SqliteStore::JudgeReplay(const WriteOp& op) {
    SqliteStatement judge(writer_.Handle(), R"sql(
        UPDATE replays SET state = ?5
        WHERE level = ?1 AND crew = ?2 AND name = ?3 AND time = ?4 AND state = 'unchecked'
    )sql");
    judge.Bind(1, op.level);
    judge.Bind(2, op.crew);
    judge.Bind(3, op.name);
    judge.Bind(4, static_cast<double>(op.time));
    judge.Bind(5, online::protocol::ReplayStateName(op.state));
    judge.Step();
    return WriteOutcome::Stored;
}

std::vector<online::protocol::ReplayRow> SqliteStore::ReplayBoard(const std::string& level,
                                                                  const std::string& crew,
                                                                  bool verifiedOnly) {
    auto reader = readers_.Acquire();
    // Declared after the reader, so it is finalized before the connection goes back to the pool.
    SqliteStatement query(reader->Handle(),
                          verifiedOnly ? replay_sql::VERIFIED_BOARD : replay_sql::BOARD);
    query.Bind(1, level);
    query.Bind(2, crew);
    std::vector<online::protocol::ReplayRow> rows;
    while (query.Step()) {
        // Both queries are read by position, so their columns have to keep the same order.
        rows.push_back({query.TextColumn(0), static_cast<float>(query.RealColumn(1)),
                        StateOf(query.TextColumn(2))});
    }
    return rows;
}

std::optional<std::string> SqliteStore::ReplayOf(const std::string& level,
                                                 const std::string& crew,
                                                 const std::string& name, float time) {
    auto reader = readers_.Acquire();
    SqliteStatement query(reader->Handle(), replay_sql::REPLAY_OF);
    query.Bind(1, level);
    query.Bind(2, crew);
    query.Bind(3, name);
    query.Bind(4, static_cast<double>(time));
    // Only the first row is read, and no row gives nullopt.
    if (!query.Step()) return std::nullopt;
    return query.TextColumn(0);
}

// Holds the replay texts of all rows found in memory together, and keeps one pooled connection
// busy until the last is read.
std::vector<StoredReplay> SqliteStore::UncheckedReplays() {
    auto reader = readers_.Acquire();
    SqliteStatement query(reader->Handle(), replay_sql::UNCHECKED);
    std::vector<StoredReplay> replays;
    while (query.Step()) {
        replays.push_back({query.TextColumn(0), query.TextColumn(1), query.TextColumn(2),
                           static_cast<float>(query.RealColumn(3)), query.TextColumn(4),
                           query.TextColumn(5)});
    }
    return replays;
}

std::vector<online::protocol::ScoreLine> SqliteStore::TopTen(const std::string& level,
                                                             const std::string& crew) {
    auto reader = readers_.Acquire();
    // This statement outlives the call, unlike the local ones above. It has to be reset on both
    // ways out: left open, it would refuse the next bindings, and its read transaction would keep
    // the checkpointer from restarting the log.
    SqliteStatement& query = reader->TopTen();
    std::vector<online::protocol::ScoreLine> lines;
    try {
        query.Bind(1, level);
        query.Bind(2, crew);
        while (query.Step()) {
            lines.push_back({query.TextColumn(0), static_cast<float>(query.RealColumn(1))});
        }
    } catch (...) {
        query.Reset();
        throw;
    }
    query.Reset();
    return lines;
}

bool SqliteStore::CrewExists(const std::string& crew) {
    auto reader = readers_.Acquire();
    SqliteStatement& query = reader->CrewExists();
    query.Bind(1, crew);
    const bool found = query.Step();
    // Step() stopped on a row when the crew was found, so the statement is still open until this.
    query.Reset();
    return found;
}

// Shows that a pooled reader can be had and answers; it touches no table and does not try the
// writer.
void SqliteStore::Ping() {
    auto reader = readers_.Acquire();
    reader->Exec("SELECT 1");
}

// The outcome at each position belongs to the operation at the same position. An outcome such as
// LookAlike or UnknownCrew leaves the rest of the batch standing, while an exception undoes all of
// it and returns no outcomes. The writer's connection is opened without SQLite's own mutex, so
// calls that use it must not overlap.
std::vector<WriteOutcome> SqliteStore::Apply(std::span<const WriteOp> ops,
                                             double repeatWindowSeconds) {
    std::vector<WriteOutcome> outcomes;
    outcomes.reserve(ops.size());
    writer_.Exec("BEGIN IMMEDIATE");
    try {
        for (const WriteOp& op : ops) {
            switch (op.kind) {
                case WriteOp::Kind::CreateCrew:
                    outcomes.push_back(CreateCrew(op));
                    break;
                case WriteOp::Kind::PostScore:
                    outcomes.push_back(PostScore(op, repeatWindowSeconds));
                    break;
                case WriteOp::Kind::Probe:
                    // Writes nothing, but is answered only if the transaction around it opens and
                    // commits, so it tests the writer.
                    outcomes.push_back(WriteOutcome::Stored);
                    break;
                case WriteOp::Kind::StoreReplay:
                    outcomes.push_back(StoreReplay(op));
                    break;
                case WriteOp::Kind::JudgeReplay:
                    outcomes.push_back(JudgeReplay(op));
                    break;
            }
        }
        writer_.Exec("COMMIT");
    } catch (...) {
        // Called directly because Exec() throws: SQLite may have rolled back by itself already,
        // and the error from that would hide the first one and skip the two Forget() calls.
        sqlite3_exec(writer_.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        recent_.Forget();
        signed_.Forget();
        throw;
    }
    // Only after COMMIT has succeeded, since a failed commit still needs the pending entries in
    // order to forget them.
    recent_.Keep();
    signed_.Keep();
    return outcomes;
}

// Works out the boards afresh from the log, ranking each rider's posts on a board by time and then
// id, and keeping the first. With 40.2 as post 7 and 39.9 as posts 9 and 12, post 9 is kept, the
// same choice UpsertBest() makes on a tie. Readers see the old boards until the commit.
void SqliteStore::RebuildBoards() {
    writer_.Exec("BEGIN IMMEDIATE");
    try {
        writer_.Exec(R"sql(
            DELETE FROM best;
            INSERT INTO best(level, crew, name, time, post_id)
            SELECT level, crew, name, time, id FROM (
                SELECT level, crew, name, time, id, ROW_NUMBER() OVER (
                    PARTITION BY level, crew, name ORDER BY time, id) AS place
                FROM posts) WHERE place = 1;
        )sql");
        writer_.Exec("COMMIT");
    } catch (...) {
        sqlite3_exec(writer_.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

}  // namespace scores
