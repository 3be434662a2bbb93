/*
 * Gives a test its own database and a direct way into it, on either of two backends. The
 * constructor picks the location and, for PostgreSQL, creates the database; Query, Succeeds and
 * CountRows then go through PgQuery or SqliteQuery, as UsesPostgres decides. Those helpers open
 * and close a connection per call, so no transaction or session setting carries over from one call
 * to the next.
 */
#include "TestDatabase.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

namespace scores::testing {
namespace {

std::string PostgresSocketDir() {
    const char* dir = std::getenv("KELKKA_TEST_PG_DIR");
    return dir ? dir : "";
}

std::string PgConnectionString(const std::string& database) {
    return "host=" + PostgresSocketDir() + " port=5432 user=postgres dbname=" + database;
}

// Runs `sql`; a failure is reported through `failed` when given, else fails the test.
std::string PgQuery(const std::string& connection, const std::string& sql, bool* failed = nullptr) {
    PGconn* db = PQconnectdb(connection.c_str());
    std::string value;
    // A failed connection counts against the test even when `failed` is given, and leaves
    // `*failed` untouched: only rejected SQL sets it.
    if (PQstatus(db) != CONNECTION_OK) {
        ADD_FAILURE() << "PostgreSQL: " << PQerrorMessage(db);
    } else {
        PGresult* result = PQexec(db, sql.c_str());
        const ExecStatusType status = PQresultStatus(result);
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
            if (failed) {
                *failed = true;
            } else {
                ADD_FAILURE() << sql << ": " << PQresultErrorMessage(result);
            }
        } else if (status == PGRES_TUPLES_OK && PQntuples(result) > 0) {
            value = PQgetvalue(result, 0, 0);
        }
        PQclear(result);
    }
    PQfinish(db);
    return value;
}

std::string SqliteQuery(const std::string& file, const std::string& sql, bool* failed = nullptr) {
    sqlite3* db = nullptr;
    std::string value;
    sqlite3_open(file.c_str(), &db);
    // Waits up to 5 s for a lock held by another connection instead of giving up at once.
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt* statement = nullptr;
    // Only the first statement in `sql` is compiled, and the single step below runs it to its
    // first row, or to its end when it returns none.
    int code = sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_step(statement);
        if (code == SQLITE_ROW) {
            value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
    }
    if (code != SQLITE_OK && code != SQLITE_ROW && code != SQLITE_DONE) {
        if (failed) {
            *failed = true;
        } else {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
        }
    }
    // sqlite3_close refuses to close while a statement is still open, so the statement goes first.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return value;
}

}  // namespace

bool TestDatabase::UsesPostgres() { return std::string(KELKKA_TEST_STORAGE) == "postgresql"; }

TestDatabase::TestDatabase(const std::filesystem::path& dir) {
    if (!UsesPostgres()) {
        connection_ = (dir / "scores.sqlite").string();
        url_ = "sqlite:" + connection_;
        return;
    }
    if (PostgresSocketDir().empty()) {
        ADD_FAILURE() << "KELKKA_TEST_PG_DIR is not set: run through ctest, which starts the "
                         "throwaway PostgreSQL cluster";
        return;
    }
    // Process id and counter keep the names apart, for example kelkka_4711_0 and then
    // kelkka_4711_1. Process ids recur, so a leftover database of the same name is dropped first.
    static std::atomic<int> counter{0};
    const std::string name = "kelkka_" + std::to_string(getpid()) + "_" + std::to_string(counter++);
    PgQuery(PgConnectionString("postgres"), "DROP DATABASE IF EXISTS " + name);
    // PostgreSQL refuses CREATE DATABASE inside a transaction block, and statements sharing one
    // PQexec run as one, hence a call of its own.
    PgQuery(PgConnectionString("postgres"), "CREATE DATABASE " + name);
    connection_ = PgConnectionString(name);
    url_ = "postgresql:///" + name + "?host=" + PostgresSocketDir() + "&port=5432&user=postgres";
}

std::string TestDatabase::Query(const std::string& sql) const {
    return UsesPostgres() ? PgQuery(connection_, sql) : SqliteQuery(connection_, sql);
}

bool TestDatabase::Succeeds(const std::string& sql) const {
    bool failed = false;
    if (UsesPostgres()) {
        PgQuery(connection_, sql, &failed);
    } else {
        SqliteQuery(connection_, sql, &failed);
    }
    return !failed;
}

long long TestDatabase::CountRows(const std::string& table) const {
    return std::stoll(Query("SELECT count(*) FROM " + table));
}

}  // namespace scores::testing
