// A typed layer over SPrefs. In secure mode each value is a tagged byte string scrambled
// with a pass phrase, under a key name scrambled with the same pass phrase, and stored as an
// SPrefs string entry; in plain mode calls go straight to SPrefs. Plain entries can be
// converted to the secure form the first time they are read.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "dormant/savedstate/ItemType.h"

namespace PrefsEditor {

class SecureSPrefs {
public:
    // Per call, useSecurePrefs picks the mode; when it is absent, UseSecurePrefs does.
    using Choice = std::optional<bool>;

    static bool UseSecurePrefs;
    // On a failed secure read, look for a plain entry of the key and convert it.
    static bool AutoConvertUnsecurePrefs;

    static const std::string& PassPhrase();
    // An empty pass phrase installs DefaultPassPhrase(); any call sets IsPassPhraseSet().
    static void SetPassPhrase(std::string_view passPhrase);
    static bool IsPassPhraseSet();
    // Setting savedstate.default_pass_phrase.
    static const std::string& DefaultPassPhrase();
    // Back to the initial class-wide values, for tests.
    static void ResetClassSettings();

    static int GetInt(std::string_view key, int defaultValue = 0, Choice useSecurePrefs = {});
    static void SetInt(std::string_view key, int value, Choice useSecurePrefs = {});
    static float GetFloat(std::string_view key, float defaultValue = 0, Choice useSecurePrefs = {});
    static void SetFloat(std::string_view key, float value, Choice useSecurePrefs = {});
    static std::string GetString(std::string_view key, std::string_view defaultValue = "",
                                 Choice useSecurePrefs = {}, ItemType type = ItemType::String);
    // GetString with no default: nullopt when there is no readable entry.
    static std::optional<std::string> FindString(std::string_view key, Choice useSecurePrefs = {},
                                                 ItemType type = ItemType::String);
    static void SetString(std::string_view key, std::string_view value, Choice useSecurePrefs = {},
                          ItemType type = ItemType::String);
    static bool GetBool(std::string_view key, bool defaultValue = false,
                        Choice useSecurePrefs = {});
    static void SetBool(std::string_view key, bool value, Choice useSecurePrefs = {});

    // Stored as "x:y", "x:y:z" and "r:g:b:a"; a malformed entry logs a warning and gives the
    // default.
    static std::optional<glm::vec2> GetVector2(std::string_view key,
                                               std::optional<glm::vec2> defaultValue = {},
                                               Choice useSecurePrefs = {});
    static void SetVector2(std::string_view key, glm::vec2 value, Choice useSecurePrefs = {});
    static std::optional<glm::vec3> GetVector3(std::string_view key,
                                               std::optional<glm::vec3> defaultValue = {},
                                               Choice useSecurePrefs = {});
    static void SetVector3(std::string_view key, glm::vec3 value, Choice useSecurePrefs = {});
    static std::optional<glm::vec4> GetColor(std::string_view key,
                                             std::optional<glm::vec4> defaultValue = {},
                                             Choice useSecurePrefs = {});
    static void SetColor(std::string_view key, glm::vec4 value, Choice useSecurePrefs = {});

    static bool HasKey(std::string_view key, Choice useSecurePrefs = {});
    static void DeleteKey(std::string_view key, Choice useSecurePrefs = {});
    static void Save();
    static void DeleteAll();

    // Lower-level operations, for tools that list or edit entries.
    static std::optional<std::string> EncryptKey(std::string_view key);
    static std::optional<std::string> DecryptKey(std::string_view key);
    // nullopt for an empty value; else Base64 of the value XOR the key.
    static std::optional<std::string> XorEncrypt(std::string_view value,
                                                 std::string_view encryptionKey);
    // nullopt for an empty value or text that is not Base64.
    static std::optional<std::string> XorDecrypt(std::string_view value,
                                                 std::string_view encryptionKey);
    // Byte i of the result is byte startIndex + i of value XOR the low byte of UTF-16 unit
    // (i mod length) of encryptionKey. Its own inverse; an empty key leaves bytes as they are.
    static std::string XorEncryptDecrypt(std::string_view value, std::string_view encryptionKey,
                                         std::size_t startIndex);
    // Base64 of: the tag, a zero byte, the value XOR the pass phrase.
    static std::string EncryptValue(std::string_view value, ItemType type);
    // The payload, or nullopt for no value, text that is not Base64, or another tag.
    static std::optional<std::string> DecryptValue(std::optional<std::string_view> value,
                                                   ItemType type);
    static void SetEncryptedPrefsEntry(std::string_view key, std::string_view value, ItemType type);
    static std::optional<std::string> GetDecryptedPrefsEntry(std::string_view key, ItemType type);
    static std::optional<std::string> GetRawEncryptedPrefsEntry(std::string_view key);
    // Byte 0 of the decoded text; None when it is empty or not Base64.
    static ItemType GetItemType(std::string_view encryptedString);

private:
    static bool IsSecure(Choice useSecurePrefs);
    // The SPrefs key of a secure entry.
    static std::string StorageKey(std::string_view key);

    static std::string passPhrase_;  // empty: DefaultPassPhrase()
    static bool isPassPhraseSet_;
};

}  // namespace PrefsEditor
