// SecureSPrefs: the scrambled entry format, both modes, conversion of plain entries and the
// vector and colour readers with their warnings.
#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "dormant/savedstate/SecureSPrefs.h"
#include "platform/core/Log.h"
#include "platform/services/crypto/Base64.h"
#include "savedstate/SPrefs.h"

namespace {

using PrefsEditor::ItemType;
using PrefsEditor::SecureSPrefs;
using savedstate::SPrefs;

// SecureSPrefs keeps its mode, conversion switch and pass phrase class-wide and stores its entries
// through SPrefs, so a test here depends on two pieces of shared state: those settings and the
// active store. The fixture renews both around each test. Tests write through SecureSPrefs or
// plant plain entries through SPrefs, then read back through the typed getters or open the stored
// bytes by hand with Payload.
class SecureSPrefsTest : public savedstate::test::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        // The settings outlive a test, so without this a pass phrase or mode left by an earlier
        // one would change what the next test reads.
        SecureSPrefs::ResetClassSettings();
    }
    void TearDown() override {
        // Resetting here as well keeps these settings from reaching other suites that run in the
        // same process.
        SecureSPrefs::ResetClassSettings();
        StoreFixture::TearDown();
    }

    // The payload bytes of key's secure entry, opened by hand.
    static std::string Payload(std::string_view key, ItemType expectedTag) {
        // This gives the stored Base64 text without interpreting it, so the checks below do not
        // lean on the getters they are meant to support.
        const auto raw = SecureSPrefs::GetRawEncryptedPrefsEntry(key);
        EXPECT_TRUE(raw.has_value());
        // A failed EXPECT does not stop the function, so value_or keeps a missing entry from being
        // dereferenced; the size check below then ends the call.
        const auto bytes = platform::Base64Decode(raw.value_or(""));
        EXPECT_TRUE(bytes.has_value() && bytes->size() >= 2);
        // Both header bytes are indexed next, so anything shorter has to leave here. ASSERT cannot
        // be used, because the function returns a value.
        if (!bytes || bytes->size() < 2) return {};
        // Byte 0 is the type tag and byte 1 is zero. Neither is scrambled, so the tag can be read
        // without the pass phrase.
        EXPECT_EQ(static_cast<ItemType>((*bytes)[0]), expectedTag);
        EXPECT_EQ((*bytes)[1], '\0');
        // Starting at 2 skips the header. XOR is its own inverse, so the call that scrambles also
        // restores the payload.
        return SecureSPrefs::XorEncryptDecrypt(*bytes, SecureSPrefs::PassPhrase(), 2);
    }
};

// Takes numbers rather than a string literal, because expected data contains zero bytes, at which
// a literal turned into a std::string would end.
std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += static_cast<char>(v);
    return s;
}

TEST(SecureSPrefsXor, XorsWithTheLowBytesOfThePassPhrasesUtf16Units) {
    // A phrase shorter than the input repeats, so "k" is applied to all three bytes.
    EXPECT_EQ(SecureSPrefs::XorEncryptDecrypt("abc", "k", 0),
              Bytes({'a' ^ 'k', 'b' ^ 'k', 'c' ^ 'k'}));
    // The phrase index wraps round: the third byte, 'c', meets 'x' again and the fourth meets 'y'.
    EXPECT_EQ(SecureSPrefs::XorEncryptDecrypt("abcd", "xy", 0),
              Bytes({'a' ^ 'x', 'b' ^ 'y', 'c' ^ 'x', 'd' ^ 'y'}));
    // The start skips input bytes; the pass phrase still begins at its first character.
    EXPECT_EQ(SecureSPrefs::XorEncryptDecrypt(Bytes({3, 0, 'x', 'y'}), "ab", 2),
              Bytes({'x' ^ 'a', 'y' ^ 'b'}));
    // A start beyond the end of the input gives an empty result instead of reading past it.
    EXPECT_EQ(SecureSPrefs::XorEncryptDecrypt("ab", "k", 5), "");
    // U+00E9 is one 16-bit unit, 0x00E9, although UTF-8 spells it in two bytes.
    EXPECT_EQ(SecureSPrefs::XorEncryptDecrypt("ab", "\xc3\xa9", 0),
              Bytes({'a' ^ 0xe9, 'b' ^ 0xe9}));
    // U+1F600 is the surrogate pair D83D DE00.
    EXPECT_EQ(SecureSPrefs::XorEncryptDecrypt("ab", "\xf0\x9f\x98\x80", 0),
              Bytes({'a' ^ 0x3d, 'b' ^ 0x00}));
    // A malformed UTF-8 byte counts as U+FFFD.
    EXPECT_EQ(SecureSPrefs::XorEncryptDecrypt("ab", "\xff", 0), Bytes({'a' ^ 0xfd, 'b' ^ 0xfd}));
    // An empty key would divide by zero; it leaves the bytes as they are.
    EXPECT_EQ(SecureSPrefs::XorEncryptDecrypt("abc", "", 0), "abc");
    // The byte 0xff cannot occur in UTF-8, so this shows that the input is handled as raw bytes,
    // while the pass phrase is decoded as text.
    const std::string text = "any text \x01\xff";
    EXPECT_EQ(SecureSPrefs::XorEncryptDecrypt(SecureSPrefs::XorEncryptDecrypt(text, "pass", 0),
                                              "pass", 0),
              text);
}

TEST_F(SecureSPrefsTest, KeysAndValuesAreScrambledWithThePassPhrase) {
    const std::string pass = SecureSPrefs::PassPhrase();
    // A scrambled key is the XORed name in Base64 with no tag or header. The same name and phrase
    // give the same text each time, which is what lets a later read find the entry.
    EXPECT_EQ(SecureSPrefs::EncryptKey("AllCoins"),
              platform::Base64Encode(SecureSPrefs::XorEncryptDecrypt("AllCoins", pass, 0)));
    EXPECT_EQ(SecureSPrefs::DecryptKey(*SecureSPrefs::EncryptKey("AllCoins")), "AllCoins");
    // An empty key name has no scrambled form, so callers get nullopt and must check before
    // dereferencing, unlike the fixed names used here.
    EXPECT_EQ(SecureSPrefs::EncryptKey(""), std::nullopt);
    EXPECT_EQ(SecureSPrefs::XorDecrypt("", pass), std::nullopt);
    EXPECT_EQ(SecureSPrefs::XorDecrypt("not base64", pass), std::nullopt);

    const std::string value = SecureSPrefs::EncryptValue("hello", ItemType::String);
    // Tag 3 is String and the zero follows it; the phrase starts at its first character for the
    // payload, not at an offset of two.
    EXPECT_EQ(platform::Base64Decode(value),
              Bytes({3, 0}) + SecureSPrefs::XorEncryptDecrypt("hello", pass, 0));
    EXPECT_EQ(SecureSPrefs::DecryptValue(value, ItemType::String), "hello");
    // The tag must match the type asked for; an intact String entry is still refused as an Int.
    EXPECT_EQ(SecureSPrefs::DecryptValue(value, ItemType::Int), std::nullopt);
    EXPECT_EQ(SecureSPrefs::DecryptValue(std::nullopt, ItemType::String), std::nullopt);
    // Empty text and text that is not Base64 carry no header, so they count as no value.
    EXPECT_EQ(SecureSPrefs::DecryptValue("", ItemType::String), std::nullopt);
    EXPECT_EQ(SecureSPrefs::DecryptValue("%%%%", ItemType::String), std::nullopt);
    // An empty string still stores its two header bytes, which is how it decodes to "" and not to
    // nullopt like an absent entry.
    EXPECT_EQ(SecureSPrefs::DecryptValue(SecureSPrefs::EncryptValue("", ItemType::String),
                                         ItemType::String),
              "");

    // GetItemType is given just the stored text and reads the tag from it; text with no readable
    // header gives None.
    EXPECT_EQ(SecureSPrefs::GetItemType(SecureSPrefs::EncryptValue("x", ItemType::Float)),
              ItemType::Float);
    EXPECT_EQ(SecureSPrefs::GetItemType(""), ItemType::None);
    EXPECT_EQ(SecureSPrefs::GetItemType("%%%%"), ItemType::None);
}

TEST_F(SecureSPrefsTest, SecureEntriesAreTaggedLittleEndianStringEntriesOfSPrefs) {
    // The last argument chooses secure storage for this call alone, whatever the class-wide mode
    // is.
    SecureSPrefs::SetInt("i", -2, true);
    SecureSPrefs::SetFloat("f", 1.5f, true);
    SecureSPrefs::SetString("s", "Aino", true);
    SecureSPrefs::SetBool("b", true, true);
    // -2 as a 32-bit integer is 0xfffffffe; with the low byte first that is fe ff ff ff.
    EXPECT_EQ(Payload("i", ItemType::Int), Bytes({0xfe, 0xff, 0xff, 0xff}));
    // 1.5f has the bit pattern 0x3fc00000, so its bytes run 00 00 c0 3f.
    EXPECT_EQ(Payload("f", ItemType::Float), Bytes({0x00, 0x00, 0xc0, 0x3f}));
    EXPECT_EQ(Payload("s", ItemType::String), "Aino");
    // A bool has no tag of its own: true is stored as the Int 1, in four bytes.
    EXPECT_EQ(Payload("b", ItemType::Int), Bytes({1, 0, 0, 0}));
    // Stored under the scrambled key as SPrefs strings; the plain key names hold nothing.
    EXPECT_TRUE(SPrefs::HasKey(*SecureSPrefs::EncryptKey("i")));
    for (const char* key : {"i", "f", "s", "b"}) EXPECT_FALSE(SPrefs::HasKey(key)) << key;
}

TEST_F(SecureSPrefsTest, EveryTypeRoundTripsInBothModes) {
    for (const bool secure : {false, true}) {
        SCOPED_TRACE(secure ? "secure" : "plain");
        // The calls below leave out the per-call choice, so this switch alone decides which format
        // they use.
        SecureSPrefs::UseSecurePrefs = secure;
        SecureSPrefs::SetInt("i", -123456);
        SecureSPrefs::SetFloat("f", 0.74f);
        SecureSPrefs::SetString("s", "\xc3\xa4 ok");
        SecureSPrefs::SetString("empty", "");
        SecureSPrefs::SetBool("b", true);
        SecureSPrefs::SetVector2("v2", {1.5f, -2.0f});
        SecureSPrefs::SetVector3("v3", {1.0f / 3.0f, 1e7f, -0.5f});
        SecureSPrefs::SetColor("c", {1.0f, 0.5f, 0.25f, 0.0f});
        EXPECT_EQ(SecureSPrefs::GetInt("i"), -123456);
        EXPECT_EQ(SecureSPrefs::GetFloat("f"), 0.74f);
        EXPECT_EQ(SecureSPrefs::GetString("s"), "\xc3\xa4 ok");
        // A stored empty string is a value, so the default "def" must not replace it.
        EXPECT_EQ(SecureSPrefs::GetString("empty", "def"), "");
        EXPECT_TRUE(SecureSPrefs::GetBool("b"));
        EXPECT_EQ(SecureSPrefs::GetVector2("v2"), glm::vec2(1.5f, -2.0f));
        // Vector parts are saved as text with seven significant digits, so 1/3 comes back as
        // 0.3333333f, a slightly different float. The scalar 0.74f above has to return exactly.
        EXPECT_EQ(SecureSPrefs::GetVector3("v3"), glm::vec3(0.3333333f, 1e7f, -0.5f));
        EXPECT_EQ(SecureSPrefs::GetColor("c"), glm::vec4(1.0f, 0.5f, 0.25f, 0.0f));
        EXPECT_TRUE(SecureSPrefs::HasKey("i"));
        SecureSPrefs::DeleteKey("i");
        EXPECT_FALSE(SecureSPrefs::HasKey("i"));
        EXPECT_EQ(SecureSPrefs::GetInt("i", 8), 8);
        // The vector readers return an optional: without a default, an absent key gives nullopt.
        EXPECT_EQ(SecureSPrefs::GetVector2("absent"), std::nullopt);
        EXPECT_EQ(SecureSPrefs::GetVector2("absent", glm::vec2(3, 4)), glm::vec2(3, 4));
        // Clears what this pass stored, so the next mode does not start with its entries.
        SecureSPrefs::DeleteAll();
        EXPECT_FALSE(SecureSPrefs::HasKey("s"));
    }
}

TEST_F(SecureSPrefsTest, ThePerCallChoiceOverridesTheClassWideMode) {
    SecureSPrefs::SetInt("k", 5, true);
    // Secure and plain entries live under different stored keys, so one name can hold both
    // independently.
    EXPECT_EQ(SecureSPrefs::GetInt("k", 9), 9);  // plain read: no plain entry
    EXPECT_EQ(SecureSPrefs::GetInt("k", 9, true), 5);
    SecureSPrefs::UseSecurePrefs = true;
    EXPECT_EQ(SecureSPrefs::GetInt("k", 9), 5);
    // An explicit false wins over the class-wide true just set, while the call above, which leaves
    // the choice out, follows the mode.
    EXPECT_EQ(SecureSPrefs::GetInt("k", 9, false), 9);
}

TEST_F(SecureSPrefsTest, AnEntryOfAnotherTagOrPassPhraseReadsAsAbsent) {
    SecureSPrefs::SetFloat("k", 1.5f, true);
    // The entry exists but is tagged Float. Its four bytes would fit an Int, so it is the tag that
    // makes the read fall back to 7.
    EXPECT_EQ(SecureSPrefs::GetInt("k", 7, true), 7);
    EXPECT_EQ(SecureSPrefs::GetString("k", "def", true), "def");
    // One key holds one secure value: another type replaces it.
    SecureSPrefs::SetString("k", "x", true);
    EXPECT_EQ(SecureSPrefs::GetFloat("k", 2.5f, true), 2.5f);
    // The last argument replaces the tag GetString expects. The entry is tagged String, so asking
    // for Int gives the default.
    EXPECT_EQ(SecureSPrefs::GetString("k", "def", true, ItemType::Int), "def");

    // Key names are scrambled with the phrase too, so under another phrase "k" maps to a different
    // stored key and the old entry is not found.
    SecureSPrefs::SetPassPhrase("another phrase");
    EXPECT_EQ(SecureSPrefs::GetString("k", "def", true), "def");
    // An empty phrase brings the default back, and with it the entry written earlier: changing the
    // phrase hides entries without deleting them.
    SecureSPrefs::SetPassPhrase("");
    EXPECT_EQ(SecureSPrefs::GetString("k", "def", true), "x");
}

TEST_F(SecureSPrefsTest, APayloadTooShortForANumberReadsAsAbsent) {
    // The tag is right but the payload has two bytes where an int needs four, so it is the length
    // that rejects it.
    SecureSPrefs::SetEncryptedPrefsEntry("k", "ab", ItemType::Int);
    EXPECT_EQ(SecureSPrefs::GetInt("k", 7, true), 7);
    SecureSPrefs::SetEncryptedPrefsEntry("k", "", ItemType::Float);
    EXPECT_EQ(SecureSPrefs::GetFloat("k", 0.5f, true), 0.5f);
}

TEST_F(SecureSPrefsTest, PassPhraseAssignment) {
    // After a reset the default phrase is in use although none has been assigned, so PassPhrase
    // and IsPassPhraseSet answer different questions.
    EXPECT_FALSE(SecureSPrefs::IsPassPhraseSet());
    EXPECT_EQ(SecureSPrefs::PassPhrase(), SecureSPrefs::DefaultPassPhrase());
    EXPECT_EQ(SecureSPrefs::DefaultPassPhrase().size(), 12u);
    SecureSPrefs::SetPassPhrase("mine");
    EXPECT_EQ(SecureSPrefs::PassPhrase(), "mine");
    EXPECT_TRUE(SecureSPrefs::IsPassPhraseSet());
    SecureSPrefs::SetPassPhrase("");
    EXPECT_EQ(SecureSPrefs::PassPhrase(), SecureSPrefs::DefaultPassPhrase());
    // Assigning an empty phrase selects the default but still counts as an assignment, so the flag
    // stays true.
    EXPECT_TRUE(SecureSPrefs::IsPassPhraseSet());
}

TEST_F(SecureSPrefsTest, PlainEntriesAreConvertedOnTheirFirstSecureRead) {
    // Written through SPrefs directly, as entries saved before secure mode was used would be.
    SPrefs::SetInt("coins", 42);
    SPrefs::SetString("name", "Aino");
    EXPECT_EQ(SecureSPrefs::GetInt("coins", 0, true), 0);  // conversion off: not looked for
    EXPECT_TRUE(SPrefs::HasKey("coins"));
    EXPECT_FALSE(SecureSPrefs::HasKey("coins", true));

    SecureSPrefs::AutoConvertUnsecurePrefs = true;
    // With conversion on, a key that has just a plain entry already counts as present for a secure
    // lookup.
    EXPECT_TRUE(SecureSPrefs::HasKey("coins", true));
    EXPECT_EQ(SecureSPrefs::GetInt("coins", 0, true), 42);
    EXPECT_EQ(SecureSPrefs::GetString("name", "", true), "Aino");
    // Converting moves the value: once the secure read has returned it, the plain copy is gone.
    EXPECT_FALSE(SPrefs::HasKey("coins"));
    EXPECT_FALSE(SPrefs::HasKey("name"));

    // With conversion off again no plain entry is looked for, so these reads succeed only if the
    // secure entries were really written.
    SecureSPrefs::AutoConvertUnsecurePrefs = false;
    EXPECT_EQ(SecureSPrefs::GetInt("coins", 0, true), 42);
    EXPECT_EQ(SecureSPrefs::GetString("name", "", true), "Aino");
}

TEST_F(SecureSPrefsTest, SecureDeleteRemovesThePlainEntryWhenConverting) {
    SPrefs::SetInt("k", 1);
    SecureSPrefs::SetInt("k", 2, true);
    SecureSPrefs::DeleteKey("k", true);
    // With conversion off, a secure delete leaves the plain entry of the same name alone.
    EXPECT_TRUE(SPrefs::HasKey("k"));
    EXPECT_FALSE(SecureSPrefs::HasKey("k", true));
    SecureSPrefs::AutoConvertUnsecurePrefs = true;
    // The plain entry has to go too while conversion is on; otherwise the next secure read would
    // convert it and the deleted key would return.
    SecureSPrefs::DeleteKey("k", true);
    EXPECT_FALSE(SPrefs::HasKey("k"));
}

TEST_F(SecureSPrefsTest, VectorAndColourTextUsesPointAndColon) {
    SecureSPrefs::SetVector3("v", {1.0f / 3.0f, 1e7f, -0.5f}, false);
    // Parts are joined with colons, use a decimal point and have at most seven significant digits;
    // 1e7 is written as 1E+07.
    EXPECT_EQ(SPrefs::GetString("v"), "0.3333333:1E+07:-0.5");
    // Reading is looser than writing: spaces round a part, a comma between thousands and a short
    // exponent are accepted, so the parts become 1000.5 and -20.
    SPrefs::SetString("grouped", " 1,000.5 :-2e1");
    EXPECT_EQ(SecureSPrefs::GetVector2("grouped"), glm::vec2(1000.5f, -20.0f));
}

TEST_F(SecureSPrefsTest, MalformedVectorsAndColoursWarnAndGiveTheDefault) {
    // Both kinds of warning end with this text, so the table holds just their beginnings.
    const std::string advice =
        " and will return the default. Please check you are accessing the correct prefs item.";
    // The number of parts is checked before their contents. "1:2:3" has one too many for a Vector2
    // and is an invalid value, while "1:2:3:" splits into the four parts a colour needs, the last
    // of them empty, and is an invalid number. An empty stored text is present, so it warns too.
    const struct {
        const char* stored;
        const char* reader;
        const char* warning;
    } cases[] = {
        {"1:2:3", "GetVector2", "GetVector2 found an invalid value"},
        {"1:a", "GetVector2", "GetVector2 found an invalid number value"},
        {"1:2", "GetVector3", "GetVector3 found an invalid value"},
        {"1:2:x", "GetVector3", "GetVector3 found an invalid number value"},
        {"1:2:3", "GetColor", "Color found an invalid value"},
        {"1:2:3:", "GetColor", "Color found an invalid number value"},
        {"", "GetVector2", "GetVector2 found an invalid value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        SecureSPrefs::SetString("k", c.stored, true);
        // Made anew for each case after the entry is stored, so the count below covers this one
        // read.
        platform::LogCapture log;
        const std::string reader = c.reader;
        bool gaveDefault = false;
        if (reader == "GetVector2") {
            // No stored text in the table contains a 9, so a result of nines can only be the
            // default.
            gaveDefault = SecureSPrefs::GetVector2("k", glm::vec2(9), true) == glm::vec2(9);
        } else if (reader == "GetVector3") {
            gaveDefault = SecureSPrefs::GetVector3("k", glm::vec3(9), true) == glm::vec3(9);
        } else {
            gaveDefault = SecureSPrefs::GetColor("k", glm::vec4(9), true) == glm::vec4(9);
        }
        EXPECT_TRUE(gaveDefault);
        // ASSERT, because the next two lines index the first entry.
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].level, platform::LogLevel::Warning);
        EXPECT_EQ(log.Entries()[0].text, c.warning + advice);
    }
    // An absent key is an ordinary result and stays silent; the warnings are for entries that
    // exist but cannot be parsed.
    platform::LogCapture log;
    EXPECT_EQ(SecureSPrefs::GetColor("absent", std::nullopt, true), std::nullopt);
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
