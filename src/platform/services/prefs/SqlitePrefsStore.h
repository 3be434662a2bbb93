// The preference store on disk: one SQLite file in the player's data folder. WAL journal
// with synchronous=NORMAL: a crash of the game loses nothing committed, a power cut at most
// the last commits, never the file. Each operation is one prepared statement in its own
// transaction unless a PrefsTransaction groups several, with no cache, so every write is
// visible to the next read.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services/prefs/PrefsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqlitePrefsStore : public PrefsStore {
public:
    enum class Access { ReadWrite, ReadOnly };
    // Whether a stored value can be read by the caller (decrypts under its key).
    using ValueCheck = std::function<bool(std::string_view value)>;

    // PlayerDataDir()/"prefs.sqlite".
    static std::filesystem::path DefaultFile();

    // Opens the store, creating it first when the file does not exist (read-write only), and
    // holds its lock while it lives, so a second game on the same folder fails here instead
    // of interleaving writes. Before anything is written the file is checked: SQLite's
    // integrity check, our application id and table, and, with a value check, every value.
    // Raises PrefsStoreDamaged when the file fails a check and PrefsStoreError when it cannot
    // be used (in use, unreadable, read-only folder); either way the file is left
    // byte-for-byte as it was. ReadOnly reads a private copy and never writes, so it works
    // on read-only media.
    explicit SqlitePrefsStore(std::filesystem::path file, Access access = Access::ReadWrite,
                              const ValueCheck& readable = {});
    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    bool HasKey(std::string_view key) override;
    std::string GetString(std::string_view key) override;
    std::optional<std::string> Find(std::string_view key) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    // Checkpoints the WAL into the main file.
    void Save() override;
    void BeginTransaction() override;
    // A commit that fails (a full disk) rolls the transaction back before it raises.
    void CommitTransaction() override;
    void RollbackTransaction() override;

    // Every stored entry in key order, for support tools that check a whole store.
    std::vector<std::pair<std::string, std::string>> Entries();
    // "ok", or SQLite's description of what is damaged.
    std::string IntegrityCheck();
    const std::filesystem::path& File() const { return file_; }

private:
    void CheckBeforeUse(const ValueCheck& readable);
    sqlite3_stmt* Prepare(const char* sql);
    std::string QueryText(const char* sql);
    void Exec(const char* sql);
    // Steps a bound statement once and resets it; true when it produced a row, whose first
    // column is copied to *text when text is given.
    bool StepOnce(sqlite3_stmt* statement, std::string* text);
    [[noreturn]] void Fail(int code) const;
    [[noreturn]] void Damaged(const std::string& what) const;
    void Close();

    std::filesystem::path file_;
    std::filesystem::path copy_;  // the private copy a read-only store reads, if any
    sqlite3* db_ = nullptr;
    sqlite3_stmt* has_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
};

}  // namespace platform
