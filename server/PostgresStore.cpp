#include "server/PostgresStore.h"

#include <array>
#include <charconv>
#include <cstdlib>

#include "online/protocol/Requests.h"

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
};

// Statements sent before their results are read. Small enough that what is sent and what
// comes back always fit the socket buffers, so neither side can block the other.
constexpr std::size_t PIPELINE_CHUNK = 64;

constexpr const char* INSERT_CREW =
    "INSERT INTO crews(name) VALUES ($1::text) ON CONFLICT (name) DO NOTHING";

// One round trip per post: store it if the crew exists, keep the rider's best (an equal
// time keeps the older post, which puts ties in posting order) and notify the other
// processes at commit.
constexpr const char* POST_SCORE = R"sql(
    WITH crew AS (SELECT 1 FROM crews WHERE name = $4::text),
    post AS (INSERT INTO posts(name, time, level, crew)
             SELECT $1::text, $2::float8, $3::text, $4::text FROM crew RETURNING id),
    board AS (INSERT INTO best(level, crew, name, time, post_id)
              SELECT $3::text, $4::text, $1::text, $2::float8, id FROM post
              ON CONFLICT (level, crew, name) DO UPDATE
              SET time = EXCLUDED.time, post_id = EXCLUDED.post_id
              WHERE EXCLUDED.time < best.time),
    notice AS (SELECT pg_notify($5::text, $3::text || chr(9) || $4::text) FROM post)
    SELECT (SELECT count(*) FROM post), (SELECT count(*) FROM notice)
)sql";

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
    : url_(url), pool_(connections, [this] { return std::make_unique<PgConnection>(url_); }) {
    Migrate();
}

PgConnection& PostgresStore::Writer() {
    if (!writer_ || !writer_->Healthy()) {
        writer_.reset();
        writer_ = std::make_unique<PgConnection>(url_);
    }
    return *writer_;
}

void PostgresStore::Migrate() {
    PgConnection& db = Writer();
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
        db.Run("insert_crew", INSERT_CREW, {std::string(online::protocol::DEFAULT_CREW)});
        db.Exec("COMMIT");
    } catch (...) {
        writer_.reset();
        throw;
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

std::vector<bool> PostgresStore::Apply(std::span<const WriteOp> ops) {
    for (int attempt = 0;; ++attempt) {
        bool commitSent = false;
        try {
            return ApplyOnce(ops, commitSent);
        } catch (const PgError&) {
            // A connection lost before COMMIT went out leaves nothing behind (the server
            // rolls back), so the batch can go again on a fresh one. Lost after that, the
            // outcome is unknown: repeating could log the posts twice, so the batch fails.
            if (writer_ || commitSent || attempt == 1) throw;
        }
    }
}

std::vector<bool> PostgresStore::ApplyOnce(std::span<const WriteOp> ops, bool& commitSent) {
    std::vector<PgStatement> statements;
    statements.reserve(ops.size() + 2);
    statements.push_back({"", "BEGIN", {}});
    for (const WriteOp& op : ops) {
        if (op.kind == WriteOp::Kind::CreateCrew) {
            statements.push_back({"insert_crew", INSERT_CREW, {op.crew}});
        } else {
            statements.push_back(
                {"post_score",
                 POST_SCORE,
                 {op.name, DoubleText(op.time), op.level, op.crew, BOARD_CHANNEL}});
        }
    }
    // With synchronous_commit on (the default) its result comes once the commit is on disk.
    statements.push_back({"", "COMMIT", {}});

    PgConnection& db = Writer();
    std::vector<PgResult> results;
    try {
        results = db.RunPipeline(statements, PIPELINE_CHUNK, commitSent);
    } catch (const PgError&) {
        if (db.Healthy()) {
            PQclear(PQexec(db.Handle(), "ROLLBACK"));
        } else {
            writer_.reset();  // a lost connection: the next use opens a new one
        }
        throw;
    }
    std::vector<bool> taken;
    taken.reserve(ops.size());
    for (std::size_t i = 0; i < ops.size(); ++i) {
        taken.push_back(ops[i].kind == WriteOp::Kind::CreateCrew ||
                        std::atoi(PQgetvalue(results[i + 1].get(), 0, 0)) == 1);
    }
    return taken;
}

void PostgresStore::RebuildBoards() {
    PgConnection& db = Writer();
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
        writer_.reset();
        throw;
    }
}

}  // namespace scores
