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
};

// The store SPrefs uses. Until one is installed, the first call opens the SQLite store in
// the player's data folder (SqlitePrefsStore::DefaultFile()), raising PrefsStoreError when
// that file cannot be used.
PrefsStore& ActivePrefsStore();
// Installs a store; nullptr closes the current one, and the next call opens the default.
// To reopen the same SQLite file, close it first: it stays locked while it is open.
void SetActivePrefsStore(std::unique_ptr<PrefsStore> store);

}  // namespace platform
