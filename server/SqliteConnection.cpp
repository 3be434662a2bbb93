#include "server/SqliteConnection.h"

#include <stdexcept>

namespace scores {

SqliteConnection::SqliteConnection(const std::string& path, bool durableCommits) {
    // SQLite's memory statistics take a process-wide lock at every allocation, which the
    // writer and the readers then contend for; nothing here reads them. This only works
    // before SQLite's first use in the process, and is harmlessly refused after it.
    static const int unlocked = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    static_cast<void>(unlocked);
    if (sqlite3_open_v2(path.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw std::runtime_error("cannot open " + path + ": " + message);
    }
    // Readers and the writer take turns on the file lock; wait rather than fail, but not
    // for long: a lock held elsewhere (another program on the file) is answered 503.
    sqlite3_busy_timeout(db_, 1000);
    Exec("PRAGMA journal_mode=WAL");
    // FULL syncs the log at every commit, so an answered post survives a power cut; the
    // write queue groups posts into one commit to keep that affordable.
    Exec(durableCommits ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
    Exec("PRAGMA foreign_keys=ON");
}

SqliteConnection::~SqliteConnection() {
    topTen_.reset();
    crewExists_.reset();
    insertCrew_.reset();
    insertPost_.reset();
    upsertBest_.reset();
    postById_.reset();
    lookAlikeCrew_.reset();
    sqlite3_close(db_);
}

void SqliteConnection::Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : sqlite3_errmsg(db_);
        sqlite3_free(error);
        throw std::runtime_error("sqlite: " + message);
    }
}

SqliteStatement& SqliteConnection::Prepared(std::unique_ptr<SqliteStatement>& slot,
                                            const char* sql) {
    if (!slot) slot = std::make_unique<SqliteStatement>(db_, sql);
    return *slot;
}

SqliteStatement& SqliteConnection::TopTen() {
    return Prepared(topTen_,
                    "SELECT name, time FROM best WHERE level = ?1 AND crew = ?2 "
                    "ORDER BY time, post_id LIMIT 10");
}

SqliteStatement& SqliteConnection::CrewExists() {
    return Prepared(crewExists_, "SELECT 1 FROM crews WHERE name = ?1");
}

SqliteStatement& SqliteConnection::InsertCrew() {
    return Prepared(insertCrew_,
                    "INSERT INTO crews(name, created_at, skeleton) VALUES (?1, unixepoch(), ?2) "
                    "ON CONFLICT(name) DO NOTHING");
}

SqliteStatement& SqliteConnection::InsertPost() {
    return Prepared(insertPost_,
                    "INSERT INTO posts(received_at, name, time, level, crew, hash) "
                    "SELECT unixepoch(), ?1, ?2, ?3, ?4, NULLIF(?5, '') WHERE EXISTS "
                    "(SELECT 1 FROM crews WHERE name = ?4)");
}

SqliteStatement& SqliteConnection::UpsertBest() {
    // An equal time keeps the older post, which is what puts ties in posting order.
    return Prepared(upsertBest_,
                    "INSERT INTO best(level, crew, name, time, post_id) "
                    "VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT(level, crew, name) DO UPDATE SET "
                    "time = excluded.time, post_id = excluded.post_id "
                    "WHERE excluded.time < best.time");
}

SqliteStatement& SqliteConnection::PostById() {
    return Prepared(postById_,
                    "SELECT name, time, level, crew, unixepoch() - received_at, hash FROM posts "
                    "WHERE id = ?1");
}

SqliteStatement& SqliteConnection::LookAlikeCrew() {
    return Prepared(lookAlikeCrew_, "SELECT 1 FROM crews WHERE skeleton = ?1 AND name <> ?2");
}

}  // namespace scores
