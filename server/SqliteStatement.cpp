/*
 * Wraps one prepared statement from prepare to finalize and turns SQLite's error codes into
 * exceptions. A use binds, steps, reads columns while a row is current, then calls Reset() before
 * binding again.
 */
#include "server/SqliteStatement.h"

#include <stdexcept>

namespace scores {
namespace {

// The message is the connection's latest, so this has to run before another call on db.
void Check(sqlite3* db, int code, const char* what) {
    if (code != SQLITE_OK) {
        throw std::runtime_error(std::string("sqlite ") + what + ": " + sqlite3_errmsg(db));
    }
}

}  // namespace

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db) {
    Check(db_,
          sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()),
                             SQLITE_PREPARE_PERSISTENT, &statement_, nullptr),
          "prepare");
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

void SqliteStatement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the view may end before Step().
    Check(db_,
          sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                            SQLITE_TRANSIENT),
          "bind");
}

void SqliteStatement::Bind(int index, double value) {
    Check(db_, sqlite3_bind_double(statement_, index, value), "bind");
}

void SqliteStatement::Bind(int index, long long value) {
    Check(db_, sqlite3_bind_int64(statement_, index, value), "bind");
}

bool SqliteStatement::Step() {
    const int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW) return true;
    if (code == SQLITE_DONE) return false;
    // Copied before the reset, which may change the connection's message.
    const std::string message = sqlite3_errmsg(db_);
    sqlite3_reset(statement_);
    throw std::runtime_error("sqlite step: " + message);
}

void SqliteStatement::Reset() {
    // sqlite3_reset keeps the bound values, hence the second call.
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

std::string SqliteStatement::TextColumn(int index) const {
    // The text is fetched before its length, so that the length counts its UTF-8 bytes; NULL reads
    // as an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, index));
    return text == nullptr
               ? std::string()
               : std::string(text,
                             static_cast<std::size_t>(sqlite3_column_bytes(statement_, index)));
}

double SqliteStatement::RealColumn(int index) const {
    return sqlite3_column_double(statement_, index);
}

long long SqliteStatement::IntColumn(int index) const {
    return sqlite3_column_int64(statement_, index);
}

}  // namespace scores
