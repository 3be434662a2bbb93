// libFuzzer target for the save store's read path: raw stored values, as foreign or damaged
// data would leave them, read through every reader of SPrefs and SecureSPrefs. Beyond "no
// crash" it checks that reads leave the stored value as it was and that any string written
// reads back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "dormant/savedstate/SecureSPrefs.h"
#include "platform/core/Log.h"
#include "platform/services/crypto/Base64.h"
#include "platform/services/prefs/MemoryPrefsStore.h"
#include "savedstate/Cryptor.h"
#include "savedstate/SPrefs.h"

namespace {

using PrefsEditor::ItemType;
using PrefsEditor::SecureSPrefs;
using savedstate::Cryptor;
using savedstate::SPrefs;

// Bits of the first input byte: how the rest is stored and read.
constexpr std::uint8_t ENCRYPT_FIRST = 1;    // stored as SPrefs would store the bytes as text
constexpr std::uint8_t AS_SECURE_VALUE = 2;  // the bytes are a secure value's raw bytes
constexpr std::uint8_t AUTO_CONVERT = 4;     // secure reads convert plain entries
constexpr std::uint8_t OWN_PASS_PHRASE = 8;  // the bytes' first characters are the pass phrase

platform::PrefsStore& Store() {
    static platform::PrefsStore& store = [&]() -> platform::PrefsStore& {
        platform::SetLogSink([](const platform::LogEntry&) {});  // the vector readers warn
        auto owned = std::make_unique<platform::MemoryPrefsStore>();
        platform::PrefsStore& ref = *owned;
        platform::SetActivePrefsStore(std::move(owned));
        return ref;
    }();
    return store;
}

void Require(bool condition) {
    if (!condition) std::abort();
}

void ReadPlain(const std::string& stored) {
    const std::string salts[] = {SPrefs::STRING_SALT(), SPrefs::INT_SALT(), SPrefs::FLOAT_SALT(),
                                 SPrefs::BOOL_SALT()};
    for (const std::string& salt : salts) Store().SetString(Cryptor::Hash(salt + "k"), stored);
    SPrefs::GetInt("k", 1);
    SPrefs::GetFloat("k", 1);
    SPrefs::GetString("k", "default");
    SPrefs::GetBool("k", true);
    Require(SPrefs::HasKey("k"));
    for (const std::string& salt : salts) {
        Require(Store().GetString(Cryptor::Hash(salt + "k")) == stored);
    }
}

void ReadSecure(const std::string& stored, std::string_view bytes) {
    const std::string key = *SecureSPrefs::EncryptKey("k");
    Store().SetString(Cryptor::Hash(SPrefs::STRING_SALT() + key), stored);
    SecureSPrefs::GetInt("k", 1, true);
    SecureSPrefs::GetFloat("k", 1, true);
    SecureSPrefs::GetString("k", "default", true);
    SecureSPrefs::GetBool("k", false, true);
    SecureSPrefs::GetVector2("k", {}, true);
    SecureSPrefs::GetVector3("k", {}, true);
    SecureSPrefs::GetColor("k", {}, true);
    SecureSPrefs::HasKey("k", true);
    for (const ItemType type : {ItemType::None, ItemType::Int, ItemType::Float, ItemType::String}) {
        SecureSPrefs::DecryptValue(bytes, type);
    }
    SecureSPrefs::GetItemType(bytes);
    SecureSPrefs::DecryptKey(bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t mode = data[0];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    Store().DeleteAll();
    SecureSPrefs::ResetClassSettings();
    SecureSPrefs::AutoConvertUnsecurePrefs = (mode & AUTO_CONVERT) != 0;
    if (mode & OWN_PASS_PHRASE) SecureSPrefs::SetPassPhrase(bytes.substr(0, 12));

    const std::string text =
        (mode & AS_SECURE_VALUE) ? platform::Base64Encode(bytes) : std::string(bytes);
    const std::string stored = (mode & ENCRYPT_FIRST) ? Cryptor::Encrypt(text) : text;
    ReadPlain(stored);
    ReadSecure(stored, bytes);

    // Written through either layer, any text reads back exactly.
    SPrefs::SetString("w", bytes);
    Require(SPrefs::GetString("w", "default") == bytes);
    SecureSPrefs::SetString("w", bytes, true);
    Require(SecureSPrefs::GetString("w", "default", true) == bytes);
    return 0;
}
