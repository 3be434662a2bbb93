// SPrefs: the stored entry format, the independence of the four types, and every failure
// path of a read.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include "StoreFixture.h"
#include "platform/services/crypto/Base64.h"
#include "platform/services/crypto/CryptoError.h"
#include "platform/services/prefs/MemoryPrefsStore.h"
#include "platform/services/settings/Settings.h"
#include "savedstate/Cryptor.h"
#include "savedstate/SPrefs.h"

namespace {

using savedstate::Cryptor;
using savedstate::SPrefs;

// SHA-1 and AES-256-ECB straight from OpenSSL, so the stored format is checked without
// going through the code under test.
std::string Sha1Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // SHA-1 gives 20 bytes, which become 40 lower-case hex digits, high half first: 0x3f is
    // written as "3f".
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha1(), nullptr);
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

std::string AesDecrypt(const std::string& cipherText) {
    // The setting's characters are used directly as the key bytes. AES-256 reads 32 of them, so
    // the setting must be at least that long.
    const std::string key = platform::Settings::Game().GetString("savedstate.cipher_key");
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    // One block of room beyond the cipher text, as OpenSSL's decryption asks for when padding is
    // on.
    std::string out(cipherText.size() + 16, '\0');
    int n = 0;
    int last = 0;
    EVP_DecryptInit_ex(ctx, EVP_aes_256_ecb(), nullptr,
                       reinterpret_cast<const unsigned char*>(key.data()), nullptr);
    EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &n,
                      reinterpret_cast<const unsigned char*>(cipherText.data()),
                      static_cast<int>(cipherText.size()));
    // Checks and strips the padding of the last block, writing after the n bytes already there.
    // For "250" the cipher text is one block, held back until this call: n is 0 and last is 3.
    const bool ok =
        EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + n, &last);
    EVP_CIPHER_CTX_free(ctx);
    EXPECT_TRUE(ok);
    out.resize(static_cast<std::size_t>(n + last));
    return out;
}

class SPrefsTest : public savedstate::test::StoreFixture {
protected:
    // The raw platform value of the entry of type salt for key.
    std::optional<std::string> Stored(const std::string& salt, const std::string& key) {
        return Raw().Find(Sha1Hex(salt + key));
    }
    // Stores value as given, without encrypting it, so a test can plant damaged text where SPrefs
    // will look. A readable entry has to be passed through Cryptor::Encrypt first.
    void Plant(const std::string& salt, const std::string& key, const std::string& value) {
        Raw().SetString(Sha1Hex(salt + key), value);
    }
};

TEST_F(SPrefsTest, StoresSha1OfSaltAndKeyWithAesBase64OfTheText) {
    SPrefs::SetInt("AllCoins", 250);
    SPrefs::SetInt("Car3", -3);
    SPrefs::SetFloat("EngineVolume", 0.74f);
    SPrefs::SetString("Tiimi", "tundrafox");
    SPrefs::SetBool("Flag", true);
    const struct {
        const std::string& salt;
        const char* key;
        const char* text;
    } cases[] = {{SPrefs::INT_SALT(), "AllCoins", "250"},
                 {SPrefs::INT_SALT(), "Car3", "-3"},
                 {SPrefs::FLOAT_SALT(), "EngineVolume", "0.74"},
                 {SPrefs::STRING_SALT(), "Tiimi", "tundrafox"},
                 {SPrefs::BOOL_SALT(), "Flag", "1"}};
    for (const auto& c : cases) {
        const auto stored = Stored(c.salt, c.key);
        // Fatal, since the next line dereferences the optional.
        ASSERT_TRUE(stored.has_value()) << c.key;
        const auto cipherText = platform::Base64Decode(*stored);
        ASSERT_TRUE(cipherText.has_value()) << *stored;
        EXPECT_EQ(AesDecrypt(*cipherText), c.text) << c.key;
    }
    // Nothing else was written, and no key name is readable in the store.
    EXPECT_EQ(Raw().Entries().size(), std::size(cases));
    // Forty characters is the length of a SHA-1 in hex, whatever the length of the key's name.
    for (const auto& [key, value] : Raw().Entries()) EXPECT_EQ(key.size(), 40u);
}

TEST_F(SPrefsTest, TheFourTypesOfOneKeyAreIndependentEntries) {
    SPrefs::SetInt("k", -5);
    EXPECT_EQ(SPrefs::GetInt("k"), -5);
    // The salt is hashed together with the key, so "k" leads to a different entry for each type,
    // and the int just written is invisible to the other three getters.
    EXPECT_EQ(SPrefs::GetFloat("k"), 0.0f);
    EXPECT_EQ(SPrefs::GetString("k", "def"), "def");
    EXPECT_FALSE(SPrefs::GetBool("k"));
    EXPECT_TRUE(SPrefs::HasKey("k"));

    SPrefs::SetFloat("k", 2.5f);
    SPrefs::SetString("k", "text");
    SPrefs::SetBool("k", true);
    EXPECT_EQ(SPrefs::GetInt("k"), -5);
    EXPECT_EQ(SPrefs::GetFloat("k"), 2.5f);
    EXPECT_EQ(SPrefs::GetString("k"), "text");
    EXPECT_TRUE(SPrefs::GetBool("k"));

    SPrefs::DeleteKey("k");
    EXPECT_FALSE(SPrefs::HasKey("k"));
    EXPECT_EQ(SPrefs::GetInt("k", 9), 9);
    // One DeleteKey has to remove the entries of all four types; any left over would show here.
    EXPECT_TRUE(Raw().Entries().empty());
}

TEST_F(SPrefsTest, HasKeySeesAnEntryOfAnyOneType) {
    SPrefs::SetString("s", "x");
    SPrefs::SetInt("i", 1);
    SPrefs::SetFloat("f", 1);
    // HasKey asks whether an entry exists, not what it holds, so a stored false counts.
    SPrefs::SetBool("b", false);
    for (const char* key : {"s", "i", "f", "b"}) EXPECT_TRUE(SPrefs::HasKey(key)) << key;
    EXPECT_FALSE(SPrefs::HasKey("absent"));
}

TEST_F(SPrefsTest, AbsentKeysReadAsTheDefaults) {
    EXPECT_EQ(SPrefs::GetInt("none"), 0);
    EXPECT_EQ(SPrefs::GetInt("none", 30000), 30000);
    EXPECT_EQ(SPrefs::GetFloat("none"), 0.0f);
    EXPECT_EQ(SPrefs::GetFloat("none", 0.74f), 0.74f);
    EXPECT_EQ(SPrefs::GetString("none"), "");
    EXPECT_EQ(SPrefs::GetString("none", "tundrafox"), "tundrafox");
    // FindString reports absence itself, where GetString replaces it with the default.
    EXPECT_EQ(SPrefs::FindString("none"), std::nullopt);
    EXPECT_FALSE(SPrefs::GetBool("none"));
    EXPECT_TRUE(SPrefs::GetBool("none", true));
}

TEST_F(SPrefsTest, AnEmptyStringIsAValueForStringsAndTheDefaultForNumbers) {
    SPrefs::SetString("k", "");
    // Empty text is stored as an empty value. Encrypting it would have produced a whole block of
    // padding.
    EXPECT_EQ(Stored(SPrefs::STRING_SALT(), "k"), "");
    EXPECT_EQ(SPrefs::GetString("k", "def"), "");
    // No int entry was written, so this is the default of an absent one. Number entries that are
    // themselves empty are planted in the "empty" row of
    // UnreadableEntriesReadAsDefaultsAndStayAsTheyAre.
    EXPECT_EQ(SPrefs::GetInt("k", 7), 7);
}

TEST_F(SPrefsTest, BoolsAreIntsUnderTheirOwnSalt) {
    SPrefs::SetBool("b", true);
    EXPECT_TRUE(SPrefs::GetBool("b"));
    // The entry lies under the bool salt, so GetInt finds nothing and returns its default.
    EXPECT_EQ(SPrefs::GetInt("b", 4), 4);
    SPrefs::SetBool("b", false);
    EXPECT_FALSE(SPrefs::GetBool("b", true));
    // Reading the bool's own entry as an int gives the stored 0; the default 9 would mean that the
    // entry was missed.
    EXPECT_EQ(SPrefs::GetIntCustomSalt(SPrefs::BOOL_SALT(), "b", 9), 0);
    // Any int other than 0 under the bool salt reads as true.
    Plant(SPrefs::BOOL_SALT(), "b", Cryptor::Encrypt("3"));
    EXPECT_TRUE(SPrefs::GetBool("b"));
}

TEST_F(SPrefsTest, FloatsReadBackRoundedToSevenSignificantDigits) {
    SPrefs::SetFloat("third", 1.0f / 3.0f);
    // The text keeps seven digits, 0.3333333, which parses to the float just below the one written
    // for 1/3. The values below need no more than seven digits and come back exactly.
    EXPECT_EQ(SPrefs::GetFloat("third"), 0.3333333f);
    SPrefs::SetFloat("tiny", 1e-5f);
    EXPECT_EQ(SPrefs::GetFloat("tiny"), 1e-5f);
    SPrefs::SetFloat("time", 83.27f);
    EXPECT_EQ(SPrefs::GetFloat("time"), 83.27f);
}

TEST_F(SPrefsTest, UnreadableEntriesReadAsDefaultsAndStayAsTheyAre) {
    // The 16 bytes of text fill one block, so the padding gets a block of its own. Keeping only
    // the first block leaves text that ends in a 0 byte where a padding length belongs, and 0 is
    // not a valid length.
    const std::string badPadding =
        platform::Base64Decode(Cryptor::Encrypt(std::string(15, 'a') + '\0'))->substr(0, 16);
    // The stored values fail at successive stages: Base64, block size (5 bytes, not a multiple of
    // 16), padding, then parsing. 2147483648 is too large for an int but is exactly 2 to the 31st,
    // which a float holds; 1E+39 is beyond the largest float, about 3.4E+38.
    const struct {
        const char* what;
        std::string stored;
        bool stringReadable;           // the text decrypts, so a string read returns it
        std::optional<float> asFloat;  // a float read's value when the text is still a float
    } cases[] = {
        {"not Base64", "%%% not base64 %%%", false, {}},
        {"Base64 of no whole block", platform::Base64Encode("12345"), false, {}},
        {"bad padding", platform::Base64Encode(badPadding), false, {}},
        {"not a number", Cryptor::Encrypt("twelve"), true, {}},
        {"number with trailing text", Cryptor::Encrypt("12 coins"), true, {}},
        {"int out of range", Cryptor::Encrypt("2147483648"), true, 2147483648.0f},
        {"float out of range", Cryptor::Encrypt("1E+39"), true, {}},
        {"empty", "", true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Plant(SPrefs::INT_SALT(), "k", c.stored);
        Plant(SPrefs::FLOAT_SALT(), "k", c.stored);
        Plant(SPrefs::BOOL_SALT(), "k", c.stored);
        Plant(SPrefs::STRING_SALT(), "k", c.stored);
        EXPECT_EQ(SPrefs::GetInt("k", 11), 11);
        EXPECT_EQ(SPrefs::GetFloat("k", 1.5f), c.asFloat.value_or(1.5f));
        // Asked with both defaults, so that a fixed answer for unreadable entries would fail one
        // of the two lines.
        EXPECT_TRUE(SPrefs::GetBool("k", true));
        EXPECT_FALSE(SPrefs::GetBool("k", false));
        // Text that decrypts is a good string even when it is no number, so only the rows marked
        // unreadable give "def".
        const std::string text = c.stringReadable ? Cryptor::Decrypt(c.stored) : "def";
        EXPECT_EQ(SPrefs::GetString("k", "def"), text);
        // A read that removed or rewrote an entry it could not understand would destroy the
        // player's data, so the raw values are compared after all the reads.
        for (const std::string* salt : {&SPrefs::INT_SALT(), &SPrefs::FLOAT_SALT(),
                                        &SPrefs::BOOL_SALT(), &SPrefs::STRING_SALT()}) {
            EXPECT_EQ(Stored(*salt, "k"), c.stored);
        }
    }
}

TEST_F(SPrefsTest, NumbersParseWithSpaceAndSign) {
    // Spaces on either side and a leading plus sign are accepted, unlike the trailing words of "12
    // coins" above.
    Plant(SPrefs::INT_SALT(), "k", Cryptor::Encrypt(" +42 "));
    EXPECT_EQ(SPrefs::GetInt("k"), 42);
    Plant(SPrefs::FLOAT_SALT(), "k", Cryptor::Encrypt("-1.5E-03"));
    EXPECT_EQ(SPrefs::GetFloat("k"), -1.5e-3f);
}

TEST_F(SPrefsTest, RawOperationsAddNoSalt) {
    SPrefs::SecureSetString("raw", "value");
    // The key is hashed without a salt, but the value is encrypted as usual. Comparing with a
    // second Encrypt works because this cipher mode has no random part: equal text gives equal
    // cipher text.
    EXPECT_EQ(Raw().GetString(Sha1Hex("raw")), Cryptor::Encrypt("value"));
    EXPECT_TRUE(SPrefs::SecureHasKey("raw"));
    EXPECT_EQ(SPrefs::SecureGetString("raw"), "value");
    // HasKey looks only under the four salts, so it does not see an unsalted entry.
    EXPECT_FALSE(SPrefs::HasKey("raw"));
    EXPECT_EQ(SPrefs::SecureGetString("absent"), "");
    Raw().SetString(Sha1Hex("junk"), "!!");
    // Unlike the typed getters, the raw read has no default to fall back on: an absent entry reads
    // as "", but an unreadable one throws.
    EXPECT_THROW(SPrefs::SecureGetString("junk"), platform::CryptoError);
    SPrefs::SecureDeleteKey("raw");
    EXPECT_FALSE(SPrefs::SecureHasKey("raw"));
}

TEST_F(SPrefsTest, DeleteAllClearsEntriesNotWrittenThroughSPrefs) {
    SPrefs::SetInt("AllCoins", 5);
    Raw().SetString("foreign", "x");
    SPrefs::DeleteAll();
    EXPECT_TRUE(Raw().Entries().empty());
}

TEST_F(SPrefsTest, SavedValuesSurviveAReopen) {
    SPrefs::SetInt("AllCoins", 31250);
    SPrefs::Save();
    // Written after Save, so it has to survive on the strength of closing the store alone.
    SPrefs::SetString("TempNimi", "Aino");
    Close();
    Open();
    EXPECT_EQ(SPrefs::GetInt("AllCoins"), 31250);
    EXPECT_EQ(SPrefs::GetString("TempNimi"), "Aino");
}

// A store whose disk fails under it.
class BrokenStore : public platform::MemoryPrefsStore {
public:
    // Only Find is replaced, so the failure shows where a read ends in Find; the other operations
    // still work in memory.
    std::optional<std::string> Find(std::string_view) override {
        throw platform::PrefsStoreError("save store broken.sqlite: disk I/O error");
    }
};

TEST(SPrefsStoreFailure, AFailingStoreIsAnErrorNotADefault) {
    // Read as 0 coins, a disk error would be written back over the real balance.
    platform::SetActivePrefsStore(std::make_unique<BrokenStore>());
    // An unreadable entry gives the default, but a store that cannot be read must let its
    // exception through, even with a default supplied.
    EXPECT_THROW(SPrefs::GetInt("AllCoins", 0), platform::PrefsStoreError);
    EXPECT_THROW(SPrefs::GetString("Tiimi"), platform::PrefsStoreError);
    // This test has no fixture to clean up after it, and a broken store left active would fail
    // whichever test used it next.
    platform::SetActivePrefsStore(nullptr);
}

}  // namespace
