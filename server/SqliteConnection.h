// One open SQLite database file, in WAL mode, with the statements the store uses prepared
// once.
#pragma once

#include <sqlite3.h>

#include <memory>
#include <string>

#include "server/SqliteStatement.h"

namespace scores {

class SqliteConnection {
public:
    SqliteConnection(const std::string& path, bool durableCommits);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Runs SQL without parameters (schema, transactions).
    void Exec(const char* sql);
    sqlite3* Handle() { return db_; }

    SqliteStatement& TopTen();
    SqliteStatement& CrewExists();
    SqliteStatement& InsertCrew();
    SqliteStatement& InsertPost();
    SqliteStatement& UpsertBest();
    SqliteStatement& PostById();
    SqliteStatement& LookAlikeCrew();

private:
    SqliteStatement& Prepared(std::unique_ptr<SqliteStatement>& slot, const char* sql);

    sqlite3* db_ = nullptr;
    std::unique_ptr<SqliteStatement> topTen_, crewExists_, insertCrew_, insertPost_, upsertBest_,
        postById_, lookAlikeCrew_;
};

}  // namespace scores
