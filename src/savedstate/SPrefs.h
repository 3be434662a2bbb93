// The game's one door to persistent state. Every value is stored AES-encrypted under a key
// that is the SHA-1 of a per-type salt followed by the caller's key, so neither values nor
// key names reach the platform store in the clear, and one key name holds up to four
// independent entries, one per type. No cache: every call goes to the platform store.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/prefs/PrefsStore.h"
#include "platform/services/prefs/SqlitePrefsStore.h"

namespace savedstate {

// Writes through SPrefs that belong together: they all land at Commit() or none do.
// Transactions nest; an inner one joins the outer.
class SPrefsTransaction : public platform::PrefsTransaction {
public:
    SPrefsTransaction();
};

// The store SPrefs works on. When none is installed it opens the player's store, checking
// that its values decrypt under the game's key (platform::OpenPlayerStore).
platform::PrefsStore& PlayerPrefsStore();
// Opens the player's store with that check, for a caller that installs it itself (the
// browser wraps it to copy the file to the page's storage after each write).
std::unique_ptr<platform::SqlitePrefsStore> OpenPlayerSaveStore();

class SPrefs {
public:
    // The salts (settings savedstate.*_salt).
    static const std::string& STRING_SALT();
    static const std::string& INT_SALT();
    static const std::string& FLOAT_SALT();
    static const std::string& BOOL_SALT();

    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    // The int entry named salt + key; the default when it is absent, empty or unreadable.
    static int GetIntCustomSalt(std::string_view salt, std::string_view key, int defaultValue);

    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0);

    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    // GetString with no default: nullopt when the entry is absent or does not decrypt.
    static std::optional<std::string> FindString(std::string_view key);

    static void SetBool(std::string_view key, bool value);
    static bool GetBool(std::string_view key, bool defaultValue = false);

    // Whether key has an entry of any of the four types.
    static bool HasKey(std::string_view key);
    // Removes key's entries of all four types.
    static void DeleteKey(std::string_view key);
    // Clears the whole platform store, entries not written through SPrefs included.
    static void DeleteAll();
    static void Save();

    // Raw access: storage key Hash(key), storage value Encrypt(value), no salt added.
    static void SecureSetString(std::string_view key, std::string_view value);
    // "" when absent; raises platform::CryptoError when the value does not decrypt.
    static std::string SecureGetString(std::string_view key);
    static bool SecureHasKey(std::string_view key);
    static void SecureDeleteKey(std::string_view key);

private:
    // The decrypted text of entry salt + key; nullopt when absent or when it does not decrypt.
    static std::optional<std::string> ReadEntry(std::string_view salt, std::string_view key);
};

}  // namespace savedstate
