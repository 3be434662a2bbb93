/*
 * Stores typed values as encrypted text under hashed names. A typed setter formats its value,
 * joins its type's salt to the key and hands both to SecureSetString, which hashes the name and
 * encrypts the text. The typed getters come back through ReadEntry and then parse, giving the
 * caller's default when a step yields nothing. All of them work on the active store, which
 * PlayerPrefsStore opens on first need.
 */
#include "savedstate/SPrefs.h"

#include <array>

#include "platform/services/crypto/CryptoError.h"
#include "platform/services/prefs/PlayerStoreOpening.h"
#include "platform/services/prefs/PrefsStore.h"
#include "savedstate/Cryptor.h"
#include "savedstate/NumberText.h"
#include "savedstate/StoreSecrets.h"

namespace savedstate {
namespace {

// Setters and ReadEntry must build the name alike, salt first: a different order gives a different
// digest, and the entry is not found.
std::string EntryName(std::string_view salt, std::string_view key) {
    std::string name;
    name.reserve(salt.size() + key.size());
    name.append(salt).append(key);
    return name;
}

// The probe and delete order of HasKey and DeleteKey.
std::array<const std::string*, 4> AllSalts() {
    return {&SPrefs::STRING_SALT(), &SPrefs::INT_SALT(), &SPrefs::FLOAT_SALT(),
            &SPrefs::BOOL_SALT()};
}

// Only a CryptoError means "no"; other exceptions pass through. An empty value counts as
// decrypting, since Decrypt returns it without using the cipher.
bool Decrypts(std::string_view value) {
    try {
        Cryptor::Decrypt(value);
        return true;
    } catch (const platform::CryptoError&) {
        return false;
    }
}

}  // namespace

std::unique_ptr<platform::SqlitePrefsStore> OpenPlayerSaveStore() {
    return platform::OpenPlayerStore(platform::SqlitePrefsStore::DefaultFile(), Decrypts);
}

platform::PrefsStore& PlayerPrefsStore() {
    // A store that is already active is kept, so a caller that wraps OpenPlayerSaveStore() must
    // install its wrapper before the first SPrefs call, or the unwrapped store is opened here.
    if (!platform::HasActivePrefsStore()) platform::SetActivePrefsStore(OpenPlayerSaveStore());
    return platform::ActivePrefsStore();
}

// Going through PlayerPrefsStore() makes sure a store is active before the base class receives it.
SPrefsTransaction::SPrefsTransaction() : platform::PrefsTransaction(PlayerPrefsStore()) {}

const std::string& SPrefs::STRING_SALT() { return StoreSecrets::Game().stringSalt; }
const std::string& SPrefs::INT_SALT() { return StoreSecrets::Game().intSalt; }
const std::string& SPrefs::FLOAT_SALT() { return StoreSecrets::Game().floatSalt; }
const std::string& SPrefs::BOOL_SALT() { return StoreSecrets::Game().boolSalt; }

std::optional<std::string> SPrefs::ReadEntry(std::string_view salt, std::string_view key) {
    // One lookup for "has" and "get": the same answer as asking twice, at half the cost.
    const auto stored = PlayerPrefsStore().Find(Cryptor::Hash(EntryName(salt, key)));
    if (!stored) return std::nullopt;
    // Only decoding failures read as absent. A failing store raises its error instead: a
    // read error taken as "0 coins" would be written back over the real balance.
    try {
        // An entry stored as "" comes back as an empty string, not nullopt, so FindString can tell
        // an empty text from a missing one.
        return Cryptor::Decrypt(*stored);
    } catch (const platform::CryptoError&) {
        return std::nullopt;
    }
}

void SPrefs::SetInt(std::string_view key, int value) {
    SecureSetString(EntryName(INT_SALT(), key), FormatInt(value));
}

int SPrefs::GetInt(std::string_view key, int defaultValue) {
    return GetIntCustomSalt(INT_SALT(), key, defaultValue);
}

int SPrefs::GetIntCustomSalt(std::string_view salt, std::string_view key, int defaultValue) {
    const auto text = ReadEntry(salt, key);
    if (!text || text->empty()) return defaultValue;
    // Text that decrypts but is not a whole int, such as "1.5", also gives the default.
    return ParseInt(*text).value_or(defaultValue);
}

void SPrefs::SetFloat(std::string_view key, float value) {
    SecureSetString(EntryName(FLOAT_SALT(), key), FormatFloat(value));
}

float SPrefs::GetFloat(std::string_view key, float defaultValue) {
    const auto text = ReadEntry(FLOAT_SALT(), key);
    if (!text || text->empty()) return defaultValue;
    // FormatFloat writes no group commas, so text that holds one is taken as unreadable.
    return ParseFloat(*text, false).value_or(defaultValue);
}

void SPrefs::SetString(std::string_view key, std::string_view value) {
    SecureSetString(EntryName(STRING_SALT(), key), value);
}

// Unlike the number getters, this returns a stored "" as it is; the default is for an absent or
// undecryptable entry.
std::string SPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    auto text = FindString(key);
    return text ? std::move(*text) : std::string(defaultValue);
}

std::optional<std::string> SPrefs::FindString(std::string_view key) {
    return ReadEntry(STRING_SALT(), key);
}

void SPrefs::SetBool(std::string_view key, bool value) {
    SecureSetString(EntryName(BOOL_SALT(), key), value ? "1" : "0");
}

bool SPrefs::GetBool(std::string_view key, bool defaultValue) {
    // The default travels as 1 or 0 and is turned back by the comparison. Any stored int other
    // than 0 reads as true.
    return GetIntCustomSalt(BOOL_SALT(), key, defaultValue ? 1 : 0) != 0;
}

// Looks only for the entry's presence and decrypts nothing, so an entry can count here while its
// getter still returns the default.
bool SPrefs::HasKey(std::string_view key) {
    for (const std::string* salt : AllSalts()) {
        if (SecureHasKey(EntryName(*salt, key))) return true;
    }
    return false;
}

void SPrefs::DeleteKey(std::string_view key) {
    // Each type's entry has its own digest, so all four must be deleted; removing one leaves the
    // others.
    for (const std::string* salt : AllSalts()) SecureDeleteKey(EntryName(*salt, key));
}

void SPrefs::DeleteAll() { PlayerPrefsStore().DeleteAll(); }

void SPrefs::Save() { PlayerPrefsStore().Save(); }

void SPrefs::SecureSetString(std::string_view key, std::string_view value) {
    PlayerPrefsStore().SetString(Cryptor::Hash(key), Cryptor::Encrypt(value));
}

std::string SPrefs::SecureGetString(std::string_view key) {
    // An absent entry is read as "", which Decrypt passes through instead of raising an error.
    return Cryptor::Decrypt(PlayerPrefsStore().GetString(Cryptor::Hash(key)));
}

bool SPrefs::SecureHasKey(std::string_view key) {
    return PlayerPrefsStore().HasKey(Cryptor::Hash(key));
}

void SPrefs::SecureDeleteKey(std::string_view key) {
    PlayerPrefsStore().DeleteKey(Cryptor::Hash(key));
}

}  // namespace savedstate
