// The preference store on disk: one SQLite file in the player's data folder. WAL journal
// with synchronous=NORMAL: a crash of the game loses nothing committed, a power cut at most
// the last commits, never the file. Each operation is one prepared statement in its own
// transaction, with no cache, so every write is visible to the next read.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/PrefsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqlitePrefsStore : public PrefsStore {
public:
    // PlayerDataDir()/"prefs.sqlite".
    static std::filesystem::path DefaultFile();

    // Opens or creates the store and holds its lock while it lives, so a second game on the
    // same folder fails here instead of interleaving writes. Raises PrefsStoreError naming
    // the file when it is not a database, not a save store, damaged or in use; such a file
    // is never touched.
    explicit SqlitePrefsStore(std::filesystem::path file);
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

    // Every stored entry in key order, for support tools that check a whole store.
    std::vector<std::pair<std::string, std::string>> Entries();
    // "ok", or SQLite's description of what is damaged.
    std::string IntegrityCheck();
    const std::filesystem::path& File() const { return file_; }

private:
    void OpenSchema();
    sqlite3_stmt* Prepare(const char* sql);
    std::string QueryText(const char* sql);
    void Exec(const char* sql);
    // Steps a bound statement once and resets it; true when it produced a row, whose first
    // column is copied to *text when text is given.
    bool StepOnce(sqlite3_stmt* statement, std::string* text);
    [[noreturn]] void Fail(int code) const;
    void Close();

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* has_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
};

}  // namespace platform
