// The platform's key-value preference store: string values under string keys, kept across
// restarts. The game reaches it only through SPrefs; tests and tools install their own.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

// A store that cannot be opened, read or written. The text names the file.
class PrefsStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file that is not a sound store of ours: damaged, empty, another program's database, or
// values under another key. It was not changed; the caller may set it aside.
class PrefsStoreDamaged : public PrefsStoreError {
public:
    using PrefsStoreError::PrefsStoreError;
};

class PrefsStore {
public:
    virtual ~PrefsStore() = default;

    virtual bool HasKey(std::string_view key) = 0;
    // "" for an absent key.
    virtual std::string GetString(std::string_view key) = 0;
    // Has and get in one lookup: nullopt for an absent key.
    virtual std::optional<std::string> Find(std::string_view key) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // Makes everything written so far durable now.
    virtual void Save() = 0;

    // Transactions nest: writes between Begin and the matching Commit land together or not
    // at all; Rollback undoes them. Use PrefsTransaction rather than calling these.
    virtual void BeginTransaction() = 0;
    virtual void CommitTransaction() = 0;
    virtual void RollbackTransaction() = 0;
};

// One transaction on a store: committed by Commit(), rolled back if it goes out of scope
// first (an exception or an early return), so writes that belong together never half land.
class PrefsTransaction {
public:
    explicit PrefsTransaction(PrefsStore& store);
    ~PrefsTransaction();
    PrefsTransaction(const PrefsTransaction&) = delete;
    PrefsTransaction& operator=(const PrefsTransaction&) = delete;

    void Commit();

private:
    PrefsStore& store_;
    bool open_ = true;
};

// The store SPrefs uses. Until one is installed, the first call opens the SQLite store in
// the player's data folder (OpenPlayerStore), raising PrefsStoreError when that file cannot
// be used.
PrefsStore& ActivePrefsStore();
bool HasActivePrefsStore();
// Installs a store; nullptr closes the current one, and the next call opens the default.
// To reopen the same SQLite file, close it first: it stays locked while it is open.
void SetActivePrefsStore(std::unique_ptr<PrefsStore> store);

}  // namespace platform
