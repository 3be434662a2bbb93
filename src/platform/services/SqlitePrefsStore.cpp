#include "platform/services/SqlitePrefsStore.h"

#include <sqlite3.h>

#include <cstdint>

#include "platform/core/Paths.h"

namespace platform {
namespace {

// Marks a file as ours, so a stray SQLite file of something else is refused, not written.
constexpr std::int32_t APPLICATION_ID = 0x4b4c4b50;  // "KLKP"
// Long enough to ride out a previous game process that is still closing the file.
constexpr int BUSY_TIMEOUT_MS = 250;

// SQLITE_STATIC makes SQLite keep the pointer instead of copying, so the text must live until the
// statement has been stepped. Callers bind and step within one call, and bind again before the
// next step.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

}  // namespace

std::filesystem::path SqlitePrefsStore::DefaultFile() { return PlayerDataDir() / "prefs.sqlite"; }

SqlitePrefsStore::SqlitePrefsStore(std::filesystem::path file) : file_(std::move(file)) {
    const int rc =
        sqlite3_open_v2(file_.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // A constructor that throws never runs its destructor, so a failure at any step here has to
    // close the connection and free the statements itself.
    try {
        if (rc != SQLITE_OK) Fail(rc);
        sqlite3_extended_result_codes(db_, 1);
        // Set before OpenSchema, whose BEGIN IMMEDIATE is where a lock held by another process is
        // first met.
        sqlite3_busy_timeout(db_, BUSY_TIMEOUT_MS);
        OpenSchema();
        has_ = Prepare("SELECT 1 FROM prefs WHERE key = ?1");
        get_ = Prepare("SELECT value FROM prefs WHERE key = ?1");
        set_ = Prepare(
            "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
            "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
        delete_ = Prepare("DELETE FROM prefs WHERE key = ?1");
        deleteAll_ = Prepare("DELETE FROM prefs");
    } catch (...) {
        Close();
        throw;
    }
}

SqlitePrefsStore::~SqlitePrefsStore() { Close(); }

// Also runs on a half-built store: finalizing a null statement does nothing. Statements go before
// the connection, because sqlite3_close_v2 would otherwise keep it, and its file lock, alive until
// the last one is finalized.
void SqlitePrefsStore::Close() {
    for (sqlite3_stmt* s : {has_, get_, set_, delete_, deleteAll_}) sqlite3_finalize(s);
    has_ = get_ = set_ = delete_ = deleteAll_ = nullptr;
    // The last connection to close checkpoints the WAL and removes it.
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SqlitePrefsStore::OpenSchema() {
    // Exclusive locking: the lock taken by the first write below is held until close, and
    // the WAL index lives in process memory instead of a shared -shm file.
    Exec("PRAGMA locking_mode = EXCLUSIVE");
    // The file is checked before anything is written to it, the journal mode included.
    Exec("BEGIN IMMEDIATE");
    const std::string applicationId = QueryText("PRAGMA application_id");
    // An id of 0 with an empty schema is a new file. An id of 0 with tables already present falls
    // to the branch below and is refused, and a file carrying our id goes straight to COMMIT.
    if (applicationId == "0" && QueryText("SELECT count(*) FROM sqlite_schema") == "0") {
        Exec(
            "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID");
        // Written in the same transaction as the table, so a crash cannot leave the table without
        // its mark, a file the next start would refuse.
        Exec(("PRAGMA application_id = " + std::to_string(APPLICATION_ID)).c_str());
    } else if (applicationId != std::to_string(APPLICATION_ID)) {
        Exec("ROLLBACK");
        throw PrefsStoreError("save store " + file_.string() +
                              " is a database of some other program; it was left as it is");
    }
    Exec("COMMIT");
    if (QueryText("PRAGMA journal_mode = WAL") != "wal") {
        throw PrefsStoreError("save store " + file_.string() + " cannot use a WAL journal");
    }
    Exec("PRAGMA synchronous = NORMAL");
}

sqlite3_stmt* SqlitePrefsStore::Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (rc != SQLITE_OK) Fail(rc);
    return statement;
}

// Joins the first column of every row with newlines; a NULL adds no text. If preparing fails, the
// loop is skipped, the null statement is finalized harmlessly and rc still holds the error for
// Fail.
std::string SqlitePrefsStore::QueryText(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
    std::string lines;
    while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
        if (!lines.empty()) lines += '\n';
        if (const auto* text = sqlite3_column_text(statement, 0)) {
            lines += reinterpret_cast<const char*>(text);
        }
        // Puts back the value the loop condition tests, so that the next row is fetched.
        rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) Fail(rc);
    return lines;
}

void SqlitePrefsStore::Exec(const char* sql) {
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) Fail(rc);
}

bool SqlitePrefsStore::StepOnce(sqlite3_stmt* statement, std::string* text) {
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW && text != nullptr) {
        // Copied before the reset, which invalidates the pointer. The length comes from SQLite, so
        // zero bytes inside a value survive; an empty value gives a null pointer and length 0.
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, 0));
        text->assign(bytes ? bytes : "",
                     static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
    }
    // Reset even after an error: it ends the statement's read or write and lets the next call bind
    // again.
    sqlite3_reset(statement);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Fail(rc);
    return rc == SQLITE_ROW;
}

void SqlitePrefsStore::Fail(int code) const {
    const std::string name = "save store " + file_.string();
    const std::string detail = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    // The low byte of an extended code is its primary code: 517 (SQLITE_BUSY_SNAPSHOT) gives 5,
    // SQLITE_BUSY.
    switch (code & 0xff) {
        case SQLITE_NOTADB:
            throw PrefsStoreError(name + " is not a database file; it was left as it is (" +
                                  detail + ")");
        case SQLITE_CORRUPT:
            throw PrefsStoreError(name + " is damaged (" + detail + ")");
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            throw PrefsStoreError(name + " is in use by another running game (" + detail + ")");
        case SQLITE_CANTOPEN:
            throw PrefsStoreError(name + " cannot be opened (" + detail + ")");
        default:
            throw PrefsStoreError(name + ": " + detail);
    }
}

bool SqlitePrefsStore::HasKey(std::string_view key) {
    BindText(has_, 1, key);
    return StepOnce(has_, nullptr);
}

// An absent key and a stored empty string look the same here; Find tells them apart.
std::string SqlitePrefsStore::GetString(std::string_view key) {
    return Find(key).value_or(std::string());
}

std::optional<std::string> SqlitePrefsStore::Find(std::string_view key) {
    BindText(get_, 1, key);
    std::string value;
    if (!StepOnce(get_, &value)) return std::nullopt;
    return value;
}

void SqlitePrefsStore::SetString(std::string_view key, std::string_view value) {
    BindText(set_, 1, key);
    BindText(set_, 2, value);
    StepOnce(set_, nullptr);
}

void SqlitePrefsStore::DeleteKey(std::string_view key) {
    BindText(delete_, 1, key);
    StepOnce(delete_, nullptr);
}

void SqlitePrefsStore::DeleteAll() { StepOnce(deleteAll_, nullptr); }

// TRUNCATE also cuts the WAL file to zero bytes once its content is in the main file.
void SqlitePrefsStore::Save() { QueryText("PRAGMA wal_checkpoint(TRUNCATE)"); }

std::vector<std::pair<std::string, std::string>> SqlitePrefsStore::Entries() {
    sqlite3_stmt* statement = Prepare("SELECT key, value FROM prefs ORDER BY key");
    std::vector<std::pair<std::string, std::string>> entries;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto column = [statement](int i) {
            // Read before the byte count, so that the count measures the text form.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
            return std::string(text ? text : "",
                               static_cast<std::size_t>(sqlite3_column_bytes(statement, i)));
        };
        entries.emplace_back(column(0), column(1));
    }
    // Finalized before Fail can throw, as this statement is not one that Close frees.
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) Fail(rc);
    return entries;
}

// Several problems come back one to a line.
std::string SqlitePrefsStore::IntegrityCheck() { return QueryText("PRAGMA integrity_check"); }

}  // namespace platform
