#include "platform/services/prefs/SqlitePrefsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <system_error>

#include "platform/core/Paths.h"

namespace platform {
namespace {

// Marks a file as ours, so a stray SQLite file of something else is refused, not written.
constexpr std::int32_t APPLICATION_ID = 0x4b4c4b50;  // "KLKP"
// Long enough to ride out a previous game process that is still closing the file.
constexpr int BUSY_TIMEOUT_MS = 250;

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Builds a new, empty store beside the file and links it into place, so the file never
// exists half made: an empty or headless file at that name is never one we left.
void CreateStore(const std::filesystem::path& file) {
    const std::filesystem::path temporary =
        file.string() + ".new-" + std::to_string(::getpid());
    for (const char* suffix : {"", "-journal", "-wal"}) {
        std::error_code ignored;
        std::filesystem::remove(temporary.string() + suffix, ignored);
    }
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(temporary.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    const std::string schema =
        "BEGIN IMMEDIATE;"
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID;"
        "PRAGMA application_id = " + std::to_string(APPLICATION_ID) + ";"
        "COMMIT;"
        "PRAGMA journal_mode = WAL;";
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, schema.c_str(), nullptr, nullptr, nullptr);
    const std::string detail = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    // Closing checkpoints and removes the WAL: the new file stands alone.
    sqlite3_close_v2(db);
    std::error_code ec;
    if (rc == SQLITE_OK) std::filesystem::create_hard_link(temporary, file, ec);
    // A file system without hard links (a web page's) takes a rename instead, unless a file
    // is there already: one page's game is the only one making it there.
    if (ec == std::errc::too_many_links || ec == std::errc::operation_not_permitted ||
        ec == std::errc::operation_not_supported) {
        ec.clear();
        if (std::filesystem::exists(file, ec)) {
            ec = std::make_error_code(std::errc::file_exists);
        } else if (!ec) {
            std::filesystem::rename(temporary, file, ec);
        }
    }
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    if (rc != SQLITE_OK) {
        throw PrefsStoreError("save store " + file.string() + " cannot be created (" + detail + ")");
    }
    // Another game that made it first won: its file is opened instead.
    if (ec && ec != std::errc::file_exists) {
        throw PrefsStoreError("save store " + file.string() + " cannot be created (" +
                              ec.message() + ")");
    }
    SyncFolder(file.parent_path());
}

// Whether another process holds SQLite's write lock on the file (a running game): the lock
// bytes past the first gigabyte, as SQLite's unix locking places them.
bool LockedByAnotherProcess(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY);
    if (fd < 0) return false;
    struct flock probe{};
    probe.l_type = F_RDLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = 0x40000000;
    probe.l_len = 512;
    const bool locked = ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    ::close(fd);
    return locked;
}

// A private copy of the store and its WAL to read from. SQLite cannot open a WAL store on
// read-only media (it would make its -shm there), and a copy keeps the original untouched.
std::filesystem::path ReadingCopy(const std::filesystem::path& file) {
    if (LockedByAnotherProcess(file)) {
        throw PrefsStoreError("save store " + file.string() + " is in use by another running game");
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "kelkka-read-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw PrefsStoreError("save store " + file.string() + " cannot be read: no folder for a copy");
    }
    const std::filesystem::path copy = std::filesystem::path(pattern) / "prefs.sqlite";
    try {
        std::filesystem::copy_file(file, copy);
        if (std::filesystem::exists(file.string() + "-wal")) {
            std::filesystem::copy_file(file.string() + "-wal", copy.string() + "-wal");
        }
    } catch (const std::filesystem::filesystem_error& e) {
        std::error_code ignored;
        std::filesystem::remove_all(pattern, ignored);
        throw PrefsStoreError("save store " + file.string() + " cannot be read (" + e.what() + ")");
    }
    return copy;
}

}  // namespace

std::filesystem::path SqlitePrefsStore::DefaultFile() { return PlayerDataDir() / "prefs.sqlite"; }

SqlitePrefsStore::SqlitePrefsStore(std::filesystem::path file, Access access,
                                   const ValueCheck& readable)
    : file_(std::move(file)) {
    std::error_code ec;
    const bool exists = std::filesystem::exists(file_, ec);
    if (!exists && access == Access::ReadWrite) CreateStore(file_);
    if (exists && std::filesystem::is_regular_file(file_, ec)) {
        // SQLite takes a file shorter than its smallest page for an empty database.
        const auto size = std::filesystem::file_size(file_, ec);
        if (size == 0) Damaged("is an empty file");
        if (size < 512) Damaged("is not a database file (" + std::to_string(size) + " bytes)");
    }
    // Opening a WAL store makes its -wal file; one made for a file that then fails its
    // checks is removed again, so the file is set aside exactly as it was found.
    const std::filesystem::path wal = file_.string() + "-wal";
    const bool hadWal = std::filesystem::exists(wal, ec);
    if (access == Access::ReadOnly) copy_ = ReadingCopy(file_);
    // The WAL and the journal live beside the file, so the folder must be writable too.
    // SQLite would fall back to reading and fail later with a bare I/O error.
    if (access == Access::ReadWrite && (::access(file_.c_str(), W_OK) != 0 ||
                                        ::access(file_.parent_path().c_str(), W_OK) != 0)) {
        Fail(SQLITE_READONLY);
    }
    const std::filesystem::path& opened = copy_.empty() ? file_ : copy_;
    const int rc = sqlite3_open_v2(opened.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    try {
        if (rc != SQLITE_OK) Fail(rc);
        if (access == Access::ReadOnly) Exec("PRAGMA query_only = 1");
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, BUSY_TIMEOUT_MS);
        // Until the file has passed its checks, closing must not checkpoint the WAL into it.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        CheckBeforeUse(readable);
        if (access == Access::ReadWrite) {
            // SQLite falls back to reading a file it may not write; refuse now rather than
            // at the first coin banked.
            if (sqlite3_db_readonly(db_, "main") == 1) Fail(SQLITE_READONLY);
            if (QueryText("PRAGMA journal_mode = WAL") != "wal") {
                throw PrefsStoreError("save store " + file_.string() + " cannot use a WAL journal");
            }
            Exec("PRAGMA synchronous = NORMAL");
            sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        }
        has_ = Prepare("SELECT 1 FROM prefs WHERE key = ?1");
        get_ = Prepare("SELECT value FROM prefs WHERE key = ?1");
        set_ = Prepare(
            "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
            "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
        delete_ = Prepare("DELETE FROM prefs WHERE key = ?1");
        deleteAll_ = Prepare("DELETE FROM prefs");
    } catch (const PrefsStoreDamaged&) {
        Close();
        if (!hadWal && copy_.empty() && std::filesystem::file_size(wal, ec) == 0) {
            std::filesystem::remove(wal, ec);
        }
        throw;
    } catch (...) {
        Close();
        throw;
    }
}

SqlitePrefsStore::~SqlitePrefsStore() { Close(); }

void SqlitePrefsStore::Close() {
    for (sqlite3_stmt* s : {has_, get_, set_, delete_, deleteAll_}) sqlite3_finalize(s);
    has_ = get_ = set_ = delete_ = deleteAll_ = nullptr;
    // The last connection to close checkpoints the WAL and removes it, once checked.
    sqlite3_close_v2(db_);
    db_ = nullptr;
    if (!copy_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(copy_.parent_path(), ignored);
        copy_.clear();
    }
}

void SqlitePrefsStore::CheckBeforeUse(const ValueCheck& readable) {
    // Exclusive locking: the lock taken below is held until close, and the WAL index lives
    // in process memory instead of a shared -shm file (none is needed on read-only media).
    Exec("PRAGMA locking_mode = EXCLUSIVE");
    // Read in one transaction; it writes nothing, so a file that fails is left as it was.
    Exec("BEGIN");
    if (QueryText("PRAGMA application_id") != std::to_string(APPLICATION_ID)) {
        Damaged("is a database of some other program, not a save store of this game");
    }
    if (QueryText("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'") !=
        "1") {
        Damaged("has no table of preferences");
    }
    if (const std::string verdict = IntegrityCheck(); verdict != "ok") {
        Damaged("is damaged (" + verdict.substr(0, verdict.find('\n')) + ")");
    }
    if (readable) {
        std::size_t values = 0;
        std::size_t unreadable = 0;
        for (const auto& [key, value] : Entries()) {
            if (value.empty()) continue;  // an empty value is every key's empty text
            ++values;
            if (!readable(value)) ++unreadable;
        }
        if (values > 0 && unreadable == values) {
            Damaged("holds values written under another key (" + std::to_string(values) +
                    " entries, none readable)");
        }
        if (unreadable > 0) {
            Damaged("is damaged (" + std::to_string(unreadable) + " of " + std::to_string(values) +
                    " entries unreadable)");
        }
    }
    Exec("COMMIT");
}

sqlite3_stmt* SqlitePrefsStore::Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (rc != SQLITE_OK) Fail(rc);
    return statement;
}

std::string SqlitePrefsStore::QueryText(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
    std::string lines;
    while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
        if (!lines.empty()) lines += '\n';
        if (const auto* text = sqlite3_column_text(statement, 0)) {
            lines += reinterpret_cast<const char*>(text);
        }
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
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, 0));
        text->assign(bytes ? bytes : "",
                     static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
    }
    sqlite3_reset(statement);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Fail(rc);
    return rc == SQLITE_ROW;
}

void SqlitePrefsStore::Damaged(const std::string& what) const {
    throw PrefsStoreDamaged("save store " + file_.string() + " " + what);
}

void SqlitePrefsStore::Fail(int code) const {
    const std::string name = "save store " + file_.string();
    const std::string detail = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    switch (code & 0xff) {
        case SQLITE_NOTADB:
            Damaged("is not a database file (" + detail + ")");
        case SQLITE_CORRUPT:
            Damaged("is damaged (" + detail + ")");
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            throw PrefsStoreError(name + " is in use by another running game (" + detail + ")");
        case SQLITE_CANTOPEN:
            throw PrefsStoreError(name + " cannot be opened (" + detail + ")");
        case SQLITE_READONLY:
            throw PrefsStoreError(name + " cannot be written: the folder or the disk is " +
                                  "read-only; nothing was changed (" + detail + ")");
        case SQLITE_FULL:
            throw PrefsStoreError(name + " cannot be written: the disk is full; the last " +
                                  "change was not saved, everything before it is kept (" +
                                  detail + ")");
        default:
            throw PrefsStoreError(name + ": " + detail);
    }
}

bool SqlitePrefsStore::HasKey(std::string_view key) {
    BindText(has_, 1, key);
    return StepOnce(has_, nullptr);
}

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

void SqlitePrefsStore::Save() { QueryText("PRAGMA wal_checkpoint(TRUNCATE)"); }

// Savepoints nest, and the outermost one is the transaction itself.
void SqlitePrefsStore::BeginTransaction() { Exec("SAVEPOINT prefs_transaction"); }

void SqlitePrefsStore::CommitTransaction() {
    const int rc = sqlite3_exec(db_, "RELEASE prefs_transaction", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return;
    // A refused commit leaves the transaction open: undo it, then report the refusal.
    if (!sqlite3_get_autocommit(db_)) RollbackTransaction();
    Fail(rc);
}

void SqlitePrefsStore::RollbackTransaction() {
    Exec("ROLLBACK TO prefs_transaction");
    Exec("RELEASE prefs_transaction");
}

std::vector<std::pair<std::string, std::string>> SqlitePrefsStore::Entries() {
    sqlite3_stmt* statement = Prepare("SELECT key, value FROM prefs ORDER BY key");
    std::vector<std::pair<std::string, std::string>> entries;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto column = [statement](int i) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
            return std::string(text ? text : "",
                               static_cast<std::size_t>(sqlite3_column_bytes(statement, i)));
        };
        entries.emplace_back(column(0), column(1));
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) Fail(rc);
    return entries;
}

std::string SqlitePrefsStore::IntegrityCheck() { return QueryText("PRAGMA integrity_check"); }

}  // namespace platform
