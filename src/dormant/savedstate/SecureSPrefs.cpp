/*
 * Stores typed values through SPrefs, either directly or as masked, tagged Base64 strings. A
 * secure write turns the value into bytes, has EncryptValue mask and tag them, and saves the text
 * under the name StorageKey derives. A secure read reverses this, and when it yields nothing it
 * tries ConvertPlain and then the caller's default. Vectors and colours travel as colon-separated
 * strings, and booleans as ints. The two mode switches and the pass phrase are static, so they are
 * shared by all callers, and the phrase has to be the same at reading as it was at writing.
 */
#include "dormant/savedstate/SecureSPrefs.h"

#include <bit>
#include <cstdint>
#include <vector>

#include "dormant/savedstate/Utf16.h"
#include "platform/core/Log.h"
#include "platform/services/crypto/Base64.h"
#include "savedstate/NumberText.h"
#include "savedstate/SPrefs.h"
#include "savedstate/StoreSecrets.h"

namespace PrefsEditor {

using savedstate::SPrefs;

// Both switches start off, so a call that passes no choice works in plain mode until someone turns
// this on.
bool SecureSPrefs::UseSecurePrefs = false;
bool SecureSPrefs::AutoConvertUnsecurePrefs = false;
std::string SecureSPrefs::passPhrase_;
bool SecureSPrefs::isPassPhraseSet_ = false;

namespace {

// Lays the bits out lowest byte first by shifting, so the stored form does not depend on the
// host's byte order: 258 gives 02 01 00 00.
std::string FourBytes(std::uint32_t bits) {
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((bits >> (8 * i)) & 0xff);
    return bytes;
}

// A payload shorter than four bytes is no value: it reads as absent, not as garbage.
std::optional<std::uint32_t> FromFourBytes(const std::string& bytes) {
    if (bytes.size() < 4) return std::nullopt;
    std::uint32_t bits = 0;
    // The cast to uint8_t matters where char is signed: without it a byte such as 0xff would be
    // sign-extended and set the higher bits too.
    for (int i = 0; i < 4; ++i)
        bits |= std::uint32_t{static_cast<std::uint8_t>(bytes[i])} << (8 * i);
    return bits;
}

// Step 2 of a secure read: when conversion is on and a plain entry exists, read it, write
// it back in secure form and remove the plain entries.
template <typename Value, typename ReadPlain, typename WriteSecure>
std::optional<Value> ConvertPlain(std::string_view key, ReadPlain readPlain,
                                  WriteSecure writeSecure) {
    if (!SecureSPrefs::AutoConvertUnsecurePrefs || !SPrefs::HasKey(key)) return std::nullopt;
    std::optional<Value> value = readPlain();
    // Of the readers passed in, only the one from FindString can give an empty result; the plain
    // entry then stays where it is.
    if (value) {
        writeSecure(*value);
        SPrefs::DeleteKey(key);
    }
    return value;
}

// A secure read of an int or float: the secure entry, else the plain one converted, else
// the default.
template <typename Number>
Number ReadSecureNumber(std::string_view key, Number defaultValue, ItemType tag,
                        Number (*readPlain)(std::string_view, Number),
                        void (*writeSecure)(std::string_view, Number, SecureSPrefs::Choice)) {
    if (const auto payload = SecureSPrefs::GetDecryptedPrefsEntry(key, tag)) {
        // A payload that is too short falls through to the conversion below, just like a missing
        // entry. bit_cast compiles only while Number is four bytes wide.
        if (const auto bits = FromFourBytes(*payload)) return std::bit_cast<Number>(*bits);
    }
    const auto converted = ConvertPlain<Number>(
        key, [&] { return std::optional<Number>(readPlain(key, defaultValue)); },
        [&](Number value) { writeSecure(key, value, true); });
    return converted.value_or(defaultValue);
}

// The float components of a vector or colour entry; the warnings name the reader.
std::optional<std::vector<float>> ReadComponents(std::string_view key, std::size_t count,
                                                 SecureSPrefs::Choice useSecurePrefs,
                                                 std::string_view reader) {
    // A missing entry returns without a warning; only text that is present but malformed is
    // logged.
    const auto text = SecureSPrefs::FindString(key, useSecurePrefs, ItemType::String);
    if (!text) return std::nullopt;
    std::vector<std::string_view> parts;
    std::string_view rest = *text;
    // The loop takes the parts that end in a colon and the push after it takes the last one, so
    // "1:2:3" gives three parts and empty text gives one empty part. The parts are views into
    // text, which must outlive them.
    for (std::size_t colon; (colon = rest.find(':')) != std::string_view::npos;) {
        parts.push_back(rest.substr(0, colon));
        rest.remove_prefix(colon + 1);
    }
    parts.push_back(rest);
    const std::string advice =
        " and will return the default. Please check you are accessing the correct prefs item.";
    // The count must match exactly, so a three-part vector read through GetVector2 is refused, not
    // cut short.
    if (parts.size() != count) {
        platform::LogWarning(std::string(reader) + " found an invalid value" + advice);
        return std::nullopt;
    }
    std::vector<float> components;
    for (const std::string_view part : parts) {
        const auto number = savedstate::ParseFloat(part, true);
        if (!number) {
            platform::LogWarning(std::string(reader) + " found an invalid number value" + advice);
            return std::nullopt;
        }
        components.push_back(*number);
    }
    return components;
}

// The separator and the order of the components must stay in step with ReadComponents, which
// splits on the same colon and hands the parts back by position.
std::string JoinComponents(std::initializer_list<float> components) {
    std::string text;
    for (const float c : components) {
        if (!text.empty()) text += ':';
        text += savedstate::FormatFloat(c);
    }
    return text;
}

}  // namespace

const std::string& SecureSPrefs::PassPhrase() {
    return passPhrase_.empty() ? DefaultPassPhrase() : passPhrase_;
}

// The phrase masks key names as well as values. Entries written under a different phrase are not
// converted here, and lookups now go to the names that the new phrase produces.
void SecureSPrefs::SetPassPhrase(std::string_view passPhrase) {
    passPhrase_ = passPhrase;
    isPassPhraseSet_ = true;
}

bool SecureSPrefs::IsPassPhraseSet() { return isPassPhraseSet_; }

const std::string& SecureSPrefs::DefaultPassPhrase() {
    return savedstate::StoreSecrets::Game().defaultPassPhrase;
}

// Touches only the class-wide settings; entries already stored stay as they are.
void SecureSPrefs::ResetClassSettings() {
    UseSecurePrefs = false;
    AutoConvertUnsecurePrefs = false;
    passPhrase_.clear();
    isPassPhraseSet_ = false;
}

// An explicit false wins over UseSecurePrefs being true, because value_or falls back only when no
// choice was given.
bool SecureSPrefs::IsSecure(Choice useSecurePrefs) {
    return useSecurePrefs.value_or(UseSecurePrefs);
}

// The same key and phrase give the same name each time, which is what lets a read find an entry by
// computing its name again.
std::string SecureSPrefs::StorageKey(std::string_view key) {
    // An empty key has no scrambled form; it is stored as the empty name.
    return EncryptKey(key).value_or(std::string());
}

int SecureSPrefs::GetInt(std::string_view key, int defaultValue, Choice useSecurePrefs) {
    if (!IsSecure(useSecurePrefs)) return SPrefs::GetInt(key, defaultValue);
    return ReadSecureNumber(key, defaultValue, ItemType::Int, &SPrefs::GetInt,
                            &SecureSPrefs::SetInt);
}

// In secure mode the int is stored by its bit pattern, so negative numbers need no special case:
// -2 becomes fe ff ff ff before masking.
void SecureSPrefs::SetInt(std::string_view key, int value, Choice useSecurePrefs) {
    if (IsSecure(useSecurePrefs)) {
        SetEncryptedPrefsEntry(key, FourBytes(std::bit_cast<std::uint32_t>(value)), ItemType::Int);
    } else {
        SPrefs::SetInt(key, value);
    }
}

float SecureSPrefs::GetFloat(std::string_view key, float defaultValue, Choice useSecurePrefs) {
    if (!IsSecure(useSecurePrefs)) return SPrefs::GetFloat(key, defaultValue);
    return ReadSecureNumber(key, defaultValue, ItemType::Float, &SPrefs::GetFloat,
                            &SecureSPrefs::SetFloat);
}

void SecureSPrefs::SetFloat(std::string_view key, float value, Choice useSecurePrefs) {
    if (IsSecure(useSecurePrefs)) {
        SetEncryptedPrefsEntry(key, FourBytes(std::bit_cast<std::uint32_t>(value)),
                               ItemType::Float);
    } else {
        SPrefs::SetFloat(key, value);
    }
}

// In secure mode, type is both the tag an entry must carry to be read and the tag a converted
// plain entry is given. Plain mode ignores it.
std::string SecureSPrefs::GetString(std::string_view key, std::string_view defaultValue,
                                    Choice useSecurePrefs, ItemType type) {
    if (!IsSecure(useSecurePrefs)) return SPrefs::GetString(key, defaultValue);
    if (auto payload = GetDecryptedPrefsEntry(key, type)) return std::move(*payload);
    const auto converted = ConvertPlain<std::string>(
        key, [&] { return std::optional<std::string>(SPrefs::GetString(key, defaultValue)); },
        [&](const std::string& value) { SetString(key, value, true, type); });
    return converted.value_or(std::string(defaultValue));
}

std::optional<std::string> SecureSPrefs::FindString(std::string_view key, Choice useSecurePrefs,
                                                    ItemType type) {
    if (!IsSecure(useSecurePrefs)) return SPrefs::FindString(key);
    if (auto payload = GetDecryptedPrefsEntry(key, type)) return payload;
    // With no default there is nothing to convert when the plain string does not read.
    return ConvertPlain<std::string>(
        key, [&] { return SPrefs::FindString(key); },
        [&](const std::string& value) { SetString(key, value, true, type); });
}

void SecureSPrefs::SetString(std::string_view key, std::string_view value, Choice useSecurePrefs,
                             ItemType type) {
    if (IsSecure(useSecurePrefs)) {
        SetEncryptedPrefsEntry(key, value, type);
    } else {
        SPrefs::SetString(key, value);
    }
}

// Booleans share the Int tag and storage, so GetInt can read them as well. Only exactly 1 counts
// as true; a stored 2 reads as false.
bool SecureSPrefs::GetBool(std::string_view key, bool defaultValue, Choice useSecurePrefs) {
    return GetInt(key, defaultValue ? 1 : 0, useSecurePrefs) == 1;
}

void SecureSPrefs::SetBool(std::string_view key, bool value, Choice useSecurePrefs) {
    SetInt(key, value ? 1 : 0, useSecurePrefs);
}

// With no default passed, an empty result stands for both a missing and a malformed entry.
std::optional<glm::vec2> SecureSPrefs::GetVector2(std::string_view key,
                                                  std::optional<glm::vec2> defaultValue,
                                                  Choice useSecurePrefs) {
    const auto c = ReadComponents(key, 2, useSecurePrefs, "GetVector2");
    if (!c) return defaultValue;
    return glm::vec2((*c)[0], (*c)[1]);
}

void SecureSPrefs::SetVector2(std::string_view key, glm::vec2 value, Choice useSecurePrefs) {
    SetString(key, JoinComponents({value.x, value.y}), useSecurePrefs, ItemType::String);
}

std::optional<glm::vec3> SecureSPrefs::GetVector3(std::string_view key,
                                                  std::optional<glm::vec3> defaultValue,
                                                  Choice useSecurePrefs) {
    const auto c = ReadComponents(key, 3, useSecurePrefs, "GetVector3");
    if (!c) return defaultValue;
    return glm::vec3((*c)[0], (*c)[1], (*c)[2]);
}

void SecureSPrefs::SetVector3(std::string_view key, glm::vec3 value, Choice useSecurePrefs) {
    SetString(key, JoinComponents({value.x, value.y, value.z}), useSecurePrefs, ItemType::String);
}

std::optional<glm::vec4> SecureSPrefs::GetColor(std::string_view key,
                                                std::optional<glm::vec4> defaultValue,
                                                Choice useSecurePrefs) {
    const auto c = ReadComponents(key, 4, useSecurePrefs, "Color");
    if (!c) return defaultValue;
    return glm::vec4((*c)[0], (*c)[1], (*c)[2], (*c)[3]);
}

void SecureSPrefs::SetColor(std::string_view key, glm::vec4 value, Choice useSecurePrefs) {
    SetString(key, JoinComponents({value.r, value.g, value.b, value.a}), useSecurePrefs,
              ItemType::String);
}

// Looks at names only: an entry with another tag or unreadable text still counts as present,
// although a typed read of it would not return its value. The plain name counts only when
// conversion is on, since only then would a secure read use it.
bool SecureSPrefs::HasKey(std::string_view key, Choice useSecurePrefs) {
    if (!IsSecure(useSecurePrefs)) return SPrefs::HasKey(key);
    return SPrefs::HasKey(StorageKey(key)) || (AutoConvertUnsecurePrefs && SPrefs::HasKey(key));
}

void SecureSPrefs::DeleteKey(std::string_view key, Choice useSecurePrefs) {
    if (!IsSecure(useSecurePrefs)) {
        SPrefs::DeleteKey(key);
        return;
    }
    SPrefs::DeleteKey(StorageKey(key));
    // With conversion on, a plain copy left behind would be picked up by the next secure read, and
    // the deleted key would come back.
    if (AutoConvertUnsecurePrefs) SPrefs::DeleteKey(key);
}

void SecureSPrefs::Save() { SPrefs::Save(); }

// Takes no mode, since secure and plain entries live in the same SPrefs store.
void SecureSPrefs::DeleteAll() { SPrefs::DeleteAll(); }

std::optional<std::string> SecureSPrefs::EncryptKey(std::string_view key) {
    return XorEncrypt(key, PassPhrase());
}

std::optional<std::string> SecureSPrefs::DecryptKey(std::string_view key) {
    return XorDecrypt(key, PassPhrase());
}

std::optional<std::string> SecureSPrefs::XorEncrypt(std::string_view value,
                                                    std::string_view encryptionKey) {
    if (value.empty()) return std::nullopt;
    // XOR can produce any byte, zero included, so the result is Base64 encoded before it is used
    // as text or as a key name.
    return platform::Base64Encode(XorEncryptDecrypt(value, encryptionKey, 0));
}

std::optional<std::string> SecureSPrefs::XorDecrypt(std::string_view value,
                                                    std::string_view encryptionKey) {
    if (value.empty()) return std::nullopt;
    const auto bytes = platform::Base64Decode(value);
    if (!bytes) return std::nullopt;
    return XorEncryptDecrypt(*bytes, encryptionKey, 0);
}

// The mask starts at its first byte for the byte at startIndex, not at position startIndex of the
// mask. That is why a payload masked from 0 is recovered when read from 2. With the key "k"
// (0x6b), 0x41 becomes 0x2a, and a second pass gives 0x41 again.
std::string SecureSPrefs::XorEncryptDecrypt(std::string_view value, std::string_view encryptionKey,
                                            std::size_t startIndex) {
    if (startIndex >= value.size()) return std::string();
    std::string out(value.substr(startIndex));
    const std::string mask = Utf16LowBytes(encryptionKey);
    // This return also keeps the modulo below from dividing by zero.
    if (mask.empty()) return out;
    for (std::size_t i = 0; i < out.size(); ++i) out[i] ^= mask[i % mask.size()];
    return out;
}

std::string SecureSPrefs::EncryptValue(std::string_view value, ItemType type) {
    // The braces make a string of two characters; parentheses would read the tag as a repeat
    // count. A four-byte int thus takes six bytes before Base64.
    std::string bytes{static_cast<char>(type), '\0'};
    bytes += XorEncryptDecrypt(value, PassPhrase(), 0);
    return platform::Base64Encode(bytes);
}

std::optional<std::string> SecureSPrefs::DecryptValue(std::optional<std::string_view> value,
                                                      ItemType type) {
    if (!value) return std::nullopt;
    const auto bytes = platform::Base64Decode(*value);
    // The emptiness test has to come before byte 0 is read.
    if (!bytes || bytes->empty() || static_cast<ItemType>((*bytes)[0]) != type) return std::nullopt;
    // Skips the tag and the zero byte. An entry of just those two bytes is a stored empty string,
    // so it gives an empty payload, not nullopt.
    return XorEncryptDecrypt(*bytes, PassPhrase(), 2);
}

void SecureSPrefs::SetEncryptedPrefsEntry(std::string_view key, std::string_view value,
                                          ItemType type) {
    SPrefs::SetString(StorageKey(key), EncryptValue(value, type));
}

std::optional<std::string> SecureSPrefs::GetDecryptedPrefsEntry(std::string_view key,
                                                                ItemType type) {
    const auto raw = GetRawEncryptedPrefsEntry(key);
    return raw ? DecryptValue(std::string_view(*raw), type) : std::nullopt;
}

// The text returned is still Base64 with its tag in front, the form that DecryptValue and
// GetItemType take.
std::optional<std::string> SecureSPrefs::GetRawEncryptedPrefsEntry(std::string_view key) {
    return SPrefs::FindString(StorageKey(key));
}

// The tag lies outside the masked part, so no pass phrase is needed here. A byte above 3 is passed
// on as it is, so the result may match none of the named types.
ItemType SecureSPrefs::GetItemType(std::string_view encryptedString) {
    const auto bytes = platform::Base64Decode(encryptedString);
    if (!bytes || bytes->empty()) return ItemType::None;
    return static_cast<ItemType>((*bytes)[0]);
}

}  // namespace PrefsEditor
