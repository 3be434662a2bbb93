#include "server/PostgresStore.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <compare>
#include <cstdlib>
#include <string_view>

#include "online/protocol/NameRules.h"
#include "online/protocol/Requests.h"
#include "server/ReplaySql.h"

namespace scores {
namespace {

// Held while migrating so that processes starting together do not race each other.
constexpr const char* MIGRATION_LOCK = "SELECT pg_advisory_xact_lock(7125083)";

// Each entry moves the schema one version on; never edit a shipped entry, add one.
const char* const MIGRATIONS[] = {
    R"sql(
    CREATE TABLE crews(name text PRIMARY KEY, created_at timestamptz NOT NULL DEFAULT now());
    -- Every accepted post, never changed: the boards can always be rebuilt from it.
    CREATE TABLE posts(id bigserial PRIMARY KEY, received_at timestamptz NOT NULL DEFAULT now(),
                       name text NOT NULL, time double precision NOT NULL,
                       level text NOT NULL, crew text NOT NULL);
    CREATE FUNCTION kelkka_posts_append_only() RETURNS trigger LANGUAGE plpgsql AS
        $$ BEGIN RAISE EXCEPTION 'posts is append-only'; END $$;
    CREATE TRIGGER posts_append_only BEFORE UPDATE OR DELETE OR TRUNCATE ON posts
        FOR EACH STATEMENT EXECUTE FUNCTION kelkka_posts_append_only();
    -- Each rider's best time per board.
    CREATE TABLE best(level text NOT NULL, crew text NOT NULL, name text NOT NULL,
                      time double precision NOT NULL, post_id bigint NOT NULL,
                      PRIMARY KEY(level, crew, name));
    CREATE INDEX best_board ON best(level, crew, time, post_id);
    )sql",
    // Each post keeps its signature, so a signature seen again is recognised; each crew
    // its confusable skeleton (filled in for older crews by FillSkeletons).
    R"sql(
    ALTER TABLE posts ADD COLUMN hash text;
    CREATE INDEX posts_hash ON posts(hash) WHERE hash IS NOT NULL;
    ALTER TABLE crews ADD COLUMN skeleton text;
    CREATE INDEX crews_skeleton ON crews(skeleton);
    )sql",
    // The replay of a row, one per (board, rider, time), and the verifier's verdict on it.
    R"sql(
    CREATE TABLE replays(id bigserial PRIMARY KEY,
                         received_at timestamptz NOT NULL DEFAULT now(),
                         level text NOT NULL, crew text NOT NULL, name text NOT NULL,
                         time double precision NOT NULL, build text NOT NULL,
                         replay text NOT NULL, state text NOT NULL,
                         UNIQUE(level, crew, name, time));
    CREATE INDEX replays_unchecked ON replays(id) WHERE state = 'unchecked';
    CREATE INDEX posts_row ON posts(level, crew, name, time);
    )sql",
};

// Columns: the crew exists, the replay was stored (a row's second replay is not).
constexpr const char* STORE_REPLAY = R"sql(
    WITH crew AS (SELECT 1 FROM crews WHERE name = $2::text),
    stored AS (INSERT INTO replays(level, crew, name, time, build, replay, state)
               SELECT $1::text, $2::text, $3::text, $4::float8, $5::text, $6::text, 'unchecked'
               FROM crew ON CONFLICT (level, crew, name, time) DO NOTHING RETURNING 1)
    SELECT (SELECT count(*) FROM crew), (SELECT count(*) FROM stored)
)sql";

// A verdict changes a board that lists only verified rows: the other processes hear of it.
constexpr const char* JUDGE_REPLAY = R"sql(
    WITH judged AS (UPDATE replays SET state = $5::text
                    WHERE level = $1::text AND crew = $2::text AND name = $3::text
                      AND time = $4::float8 AND state = 'unchecked' RETURNING level, crew)
    SELECT pg_notify($6::text, level || chr(9) || crew) FROM judged
)sql";

// Batches committed at once, each on a writer connection of its own: while one waits for
// its commit to reach the disk the next runs its statements, and PostgreSQL flushes the
// commits that wait together with one write of its log.
constexpr std::size_t WRITERS = 4;

// A transaction of its own, on the connection that has just committed a batch without
// waiting: it writes a record to the log (a commit that wrote nothing does not wait for
// the disk, whatever the setting), so its commit waits under the server's
// synchronous_commit (on by default); the log is written in order, so the batch's commit
// is on disk (or on the standbys that setting names) before this returns. On the same
// connection, so that a database that restarted in between cannot confirm what it lost:
// the connection is gone. It takes no locks, so it is never rolled back to break a
// deadlock.
constexpr const char* FLUSH_COMMITS = "SELECT pg_logical_emit_message(true, 'kelkka', '')";

// Statements sent before their results are read. Small enough that what is sent and what
// comes back always fit the socket buffers, so neither side can block the other.
constexpr std::size_t PIPELINE_CHUNK = 64;

// Refused (the first column 1) when another crew has the same skeleton.
constexpr const char* CREATE_CREW = R"sql(
    WITH look_alike AS (SELECT 1 FROM crews WHERE skeleton = $2::text AND name <> $1::text
                        LIMIT 1),
    created AS (INSERT INTO crews(name, skeleton) SELECT $1::text, $2::text
                WHERE NOT EXISTS (SELECT 1 FROM look_alike)
                ON CONFLICT (name) DO NOTHING RETURNING 1)
    SELECT (SELECT count(*) FROM look_alike), (SELECT count(*) FROM created)
)sql";

// One round trip per post: unless its signature is logged already (with the same fields
// within the repeat window: a repeat; with other fields: a re-split), store it if the crew
// exists, keep the rider's best (an equal time keeps the older post, which puts ties in
// posting order) and notify the other processes at commit. Columns: stored, notified,
// repeated, re-split.
constexpr const char* POST_SCORE = R"sql(
    WITH signed AS (SELECT name = $1::text AND time = $2::float8 AND level = $3::text
                           AND crew = $4::text AS same, received_at FROM posts
                    WHERE hash = $6::text),
    prior AS (SELECT coalesce(bool_or(same AND received_at > now() - $7::float8 *
                                      interval '1 second'), false) AS repeated,
                     coalesce(bool_or(NOT same), false) AS resplit FROM signed),
    crew AS (SELECT 1 FROM crews, prior WHERE name = $4::text AND NOT repeated
             AND NOT resplit),
    post AS (INSERT INTO posts(name, time, level, crew, hash)
             SELECT $1::text, $2::float8, $3::text, $4::text, $6::text FROM crew RETURNING id),
    board AS (INSERT INTO best(level, crew, name, time, post_id)
              SELECT $3::text, $4::text, $1::text, $2::float8, id FROM post
              ON CONFLICT (level, crew, name) DO UPDATE
              SET time = EXCLUDED.time, post_id = EXCLUDED.post_id
              WHERE EXCLUDED.time < best.time),
    notice AS (SELECT pg_notify($5::text, $3::text || chr(9) || $4::text) FROM post)
    SELECT (SELECT count(*) FROM post), (SELECT count(*) FROM notice),
           (SELECT repeated FROM prior), (SELECT resplit FROM prior)
)sql";

// Batches commit side by side, each taking row locks (a rider's board row, a crew's name, a
// replay's row) as its statements run. Two that took the same two rows in opposite orders
// would each wait for the other: so every batch runs its statements in one order, by table
// and then by row, and waits only ever go one way. Changes to one row keep their order.
// Changes in one batch arrived together, so any order between different rows is as good
// as the one they queued in (a crew created in a batch is there for that batch's posts).
struct LockKey {
    int table;  // crews, boards, replays, nothing
    std::string_view level, crew, name;
    float time;
    auto operator<=>(const LockKey&) const = default;
};

LockKey LockKeyOf(const WriteOp& op) {
    switch (op.kind) {
        case WriteOp::Kind::CreateCrew:
            return {0, {}, op.crew, {}, 0};
        case WriteOp::Kind::PostScore:
            return {1, op.level, op.crew, op.name, 0};
        case WriteOp::Kind::StoreReplay:
        case WriteOp::Kind::JudgeReplay:
            return {2, op.level, op.crew, op.name, op.time};
        case WriteOp::Kind::Probe:
            break;
    }
    return {3, {}, {}, {}, 0};
}

// The positions of `ops` in the order their statements run.
std::vector<std::size_t> LockOrder(std::span<const WriteOp> ops) {
    std::vector<std::size_t> order(ops.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return LockKeyOf(ops[a]) < LockKeyOf(ops[b]);
    });
    return order;
}

// A transaction PostgreSQL rolled back so that another could go on. The batches of this
// server never cross (LockOrder), but another program's transaction can.
bool RolledBackToUnblock(const PgError& error) {
    return error.SqlState() == "40P01" || error.SqlState() == "40001";
}

// Attempts of a batch that keeps being chosen to break a deadlock, before it fails (503).
constexpr int DEADLOCK_ATTEMPTS = 5;

std::string DoubleText(double value) {
    std::array<char, 32> buffer{};
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), end);
}

double ParseDouble(const char* text) {
    double value = 0;
    std::from_chars(text, text + std::char_traits<char>::length(text), value);
    return value;
}

}  // namespace

PostgresStore::PostgresStore(const std::string& url, unsigned connections)
    : url_(url),
      pool_(connections, [this] { return std::make_unique<PgConnection>(url_); }),
      writers_(WRITERS, [this] { return std::make_unique<PgConnection>(url_); }) {
    Migrate();
}

std::size_t PostgresStore::Writers() const { return WRITERS; }

void PostgresStore::Revive(ConnectionPool<PgConnection>::Lease& writer) {
    if (!writer->Healthy()) writer.Reopen();
}

void PostgresStore::Migrate() {
    auto writer = writers_.Acquire();
    Revive(writer);
    PgConnection& db = *writer;
    db.Exec("BEGIN");
    try {
        db.Exec(MIGRATION_LOCK);
        db.Exec("CREATE TABLE IF NOT EXISTS kelkka_schema(version integer NOT NULL)");
        PgResult version = db.Run("schema_version", "SELECT max(version) FROM kelkka_schema", {});
        const int current =
            PQgetisnull(version.get(), 0, 0) ? 0 : std::atoi(PQgetvalue(version.get(), 0, 0));
        const int target = static_cast<int>(std::size(MIGRATIONS));
        for (int v = current; v < target; ++v) {
            db.Exec(MIGRATIONS[v]);
            db.Run("schema_step", "INSERT INTO kelkka_schema(version) VALUES ($1::integer)",
                   {std::to_string(v + 1)});
        }
        db.Run("create_crew", CREATE_CREW,
               {std::string(online::protocol::DEFAULT_CREW),
                online::protocol::ConfusableSkeleton(online::protocol::DEFAULT_CREW)});
        FillSkeletons(db);
        db.Exec("COMMIT");
    } catch (...) {
        writer.MarkBroken();
        throw;
    }
}

void PostgresStore::FillSkeletons(PgConnection& db) {
    PgResult missing =
        db.Run("crews_unskeletoned", "SELECT name FROM crews WHERE skeleton IS NULL", {});
    for (int row = 0; row < PQntuples(missing.get()); ++row) {
        const std::string name = PQgetvalue(missing.get(), row, 0);
        db.Run("fill_skeleton", "UPDATE crews SET skeleton = $1::text WHERE name = $2::text",
               {online::protocol::ConfusableSkeleton(name), name});
    }
}

template <typename Work>
auto PostgresStore::Read(Work work) {
    for (int attempt = 0;; ++attempt) {
        auto connection = pool_.Acquire();
        try {
            return work(*connection);
        } catch (const PgError&) {
            if (connection->Healthy()) throw;
            connection.MarkBroken();
            if (attempt == 1) throw;
        }
    }
}

std::vector<online::protocol::ScoreLine> PostgresStore::TopTen(const std::string& level,
                                                               const std::string& crew) {
    return Read([&](PgConnection& db) {
        PgResult rows = db.Run("top_ten",
                               "SELECT name, time FROM best WHERE level = $1::text AND "
                               "crew = $2::text ORDER BY time, post_id LIMIT 10",
                               {level, crew});
        std::vector<online::protocol::ScoreLine> lines;
        for (int row = 0; row < PQntuples(rows.get()); ++row) {
            lines.push_back({PQgetvalue(rows.get(), row, 0),
                             static_cast<float>(ParseDouble(PQgetvalue(rows.get(), row, 1)))});
        }
        return lines;
    });
}

std::vector<online::protocol::ReplayRow> PostgresStore::ReplayBoard(const std::string& level,
                                                                    const std::string& crew,
                                                                    bool verifiedOnly) {
    return Read([&](PgConnection& db) {
        PgResult rows = verifiedOnly
                            ? db.Run("verified_board", replay_sql::VERIFIED_BOARD, {level, crew})
                            : db.Run("replay_board", replay_sql::BOARD, {level, crew});
        std::vector<online::protocol::ReplayRow> board;
        for (int row = 0; row < PQntuples(rows.get()); ++row) {
            board.push_back(
                {PQgetvalue(rows.get(), row, 0),
                 static_cast<float>(ParseDouble(PQgetvalue(rows.get(), row, 1))),
                 online::protocol::ParseReplayState(PQgetvalue(rows.get(), row, 2))
                     .value_or(online::protocol::ReplayState::None)});
        }
        return board;
    });
}

std::optional<std::string> PostgresStore::ReplayOf(const std::string& level,
                                                   const std::string& crew,
                                                   const std::string& name, float time) {
    return Read([&](PgConnection& db) -> std::optional<std::string> {
        PgResult rows = db.Run("replay_of", replay_sql::REPLAY_OF,
                               {level, crew, name, DoubleText(time)});
        if (PQntuples(rows.get()) == 0) return std::nullopt;
        return std::string(PQgetvalue(rows.get(), 0, 0));
    });
}

std::vector<StoredReplay> PostgresStore::UncheckedReplays() {
    return Read([&](PgConnection& db) {
        PgResult rows = db.Run("unchecked_replays", replay_sql::UNCHECKED, {});
        std::vector<StoredReplay> replays;
        for (int row = 0; row < PQntuples(rows.get()); ++row) {
            auto text = [&](int column) { return std::string(PQgetvalue(rows.get(), row, column)); };
            replays.push_back({text(0), text(1), text(2),
                               static_cast<float>(ParseDouble(PQgetvalue(rows.get(), row, 3))),
                               text(4), text(5)});
        }
        return replays;
    });
}

bool PostgresStore::CrewExists(const std::string& crew) {
    return Read([&](PgConnection& db) {
        return PQntuples(db.Run("crew_exists", "SELECT 1 FROM crews WHERE name = $1::text", {crew})
                             .get()) > 0;
    });
}

void PostgresStore::Ping() {
    Read([](PgConnection& db) {
        db.Run("ping", "SELECT 1", {});
        return true;
    });
}

std::vector<WriteOutcome> PostgresStore::Apply(std::span<const WriteOp> ops,
                                               double repeatWindowSeconds) {
    for (int lostConnections = 0, deadlocks = 0;;) {
        bool commitSent = false;
        auto writer = writers_.Acquire();
        Revive(writer);
        try {
            return ApplyOnce(*writer, ops, repeatWindowSeconds, commitSent);
        } catch (const PgError& error) {
            // A connection lost before COMMIT went out leaves nothing behind (the server
            // rolls back), so the batch can go again on a fresh one. Lost after that, the
            // outcome is unknown: repeating could log the posts twice, so the batch fails.
            const bool lost = !writer->Healthy();
            if (lost) writer.MarkBroken();
            // A statement the server refused rolled the whole batch back, its COMMIT
            // included: a batch rolled back to break a deadlock can go again.
            if (!lost && RolledBackToUnblock(error) && ++deadlocks < DEADLOCK_ATTEMPTS) continue;
            if (!lost || commitSent || ++lostConnections == 2) throw;
        }
    }
}

std::vector<WriteOutcome> PostgresStore::ApplyOnce(PgConnection& db,
                                                   std::span<const WriteOp> ops,
                                                   double repeatWindowSeconds,
                                                   bool& commitSent) {
    std::vector<PgStatement> statements;
    statements.reserve(ops.size() + 4);
    statements.push_back({"", "BEGIN", {}});
    // The commit does not wait for the disk: a transaction that notifies holds a lock that
    // every other notifying commit waits for until it ends, so commits that wait for the
    // disk took turns, each with a flush of its own. FLUSH_COMMITS below waits instead,
    // after the lock is gone, and flushes shared by the writers side by side.
    statements.push_back({"", "SET LOCAL synchronous_commit = off", {}});
    const std::string window = DoubleText(repeatWindowSeconds);
    const std::vector<std::size_t> order = LockOrder(ops);
    for (const std::size_t index : order) {
        const WriteOp& op = ops[index];
        switch (op.kind) {
            case WriteOp::Kind::CreateCrew:
                statements.push_back({"create_crew", CREATE_CREW, {op.crew, op.skeleton}});
                break;
            case WriteOp::Kind::PostScore:
                statements.push_back({"post_score",
                                      POST_SCORE,
                                      {op.name, DoubleText(op.time), op.level, op.crew,
                                       BOARD_CHANNEL, op.hash, window}});
                break;
            case WriteOp::Kind::Probe:
                statements.push_back({"probe", "SELECT 1", {}});
                break;
            case WriteOp::Kind::StoreReplay:
                statements.push_back({"store_replay",
                                      STORE_REPLAY,
                                      {op.level, op.crew, op.name, DoubleText(op.time), op.build,
                                       op.replay}});
                break;
            case WriteOp::Kind::JudgeReplay:
                statements.push_back(
                    {"judge_replay",
                     JUDGE_REPLAY,
                     {op.level, op.crew, op.name, DoubleText(op.time),
                      std::string(online::protocol::ReplayStateName(op.state)), BOARD_CHANNEL}});
                break;
        }
    }
    const std::size_t commit = statements.size();
    statements.push_back({"", "COMMIT", {}});
    statements.push_back({"flush_commits", FLUSH_COMMITS, {}});

    std::vector<PgResult> results;
    std::size_t handedOver = 0;
    try {
        results = db.RunPipeline(statements, PIPELINE_CHUNK, handedOver);
    } catch (const PgError&) {
        commitSent = handedOver > commit;
        // A lost connection is dropped by the caller; the next use opens a new one.
        if (db.Healthy()) PQclear(PQexec(db.Handle(), "ROLLBACK"));
        throw;
    }
    std::vector<WriteOutcome> outcomes(ops.size());
    for (std::size_t ran = 0; ran < order.size(); ++ran) {
        const std::size_t i = order[ran];
        const PGresult* row = results[ran + 2].get();
        auto column = [row](int c) { return std::string_view(PQgetvalue(row, 0, c)); };
        switch (ops[i].kind) {
            case WriteOp::Kind::CreateCrew:
                outcomes[i] = column(0) == "0" ? WriteOutcome::Stored : WriteOutcome::LookAlike;
                break;
            case WriteOp::Kind::PostScore:
                outcomes[i] = column(3) == "t"   ? WriteOutcome::Resplit
                              : column(2) == "t" ? WriteOutcome::Repeated
                              : column(0) == "1" ? WriteOutcome::Stored
                                                 : WriteOutcome::UnknownCrew;
                break;
            case WriteOp::Kind::Probe:
            case WriteOp::Kind::JudgeReplay:
                outcomes[i] = WriteOutcome::Stored;
                break;
            case WriteOp::Kind::StoreReplay:
                outcomes[i] = column(0) == "0"   ? WriteOutcome::UnknownCrew
                              : column(1) == "1" ? WriteOutcome::Stored
                                                 : WriteOutcome::Repeated;
                break;
        }
    }
    return outcomes;
}

void PostgresStore::RebuildBoards() {
    auto writer = writers_.Acquire();
    Revive(writer);
    PgConnection& db = *writer;
    db.Exec("BEGIN");
    try {
        db.Exec(R"sql(
            LOCK TABLE best;
            DELETE FROM best;
            INSERT INTO best(level, crew, name, time, post_id)
            SELECT DISTINCT ON (level, crew, name) level, crew, name, time, id
            FROM posts ORDER BY level, crew, name, time, id;
        )sql");
        db.Exec("COMMIT");
    } catch (...) {
        writer.MarkBroken();
        throw;
    }
}

}  // namespace scores
