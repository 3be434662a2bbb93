// The board rules the game and the server share: which names and times a board holds.
#include <gtest/gtest.h>

#include <string>

#include "online/protocol/BoardTime.h"
#include "online/protocol/NameRules.h"

namespace online::protocol {
namespace {

// Tables of text go through free functions that accept or refuse a name or a time, and no state
// passes from one test to another. IsBoardName judges a name exactly as it stands, so a decomposed
// spelling has to go through NormalisedName first. ConfusableSkeleton gives a separate key for
// comparing names that look alike. A time that is refused comes back as an empty optional.
struct NameCase {
    const char* what;
    // A std::string, not a char pointer, so that the NUL case keeps all three of its bytes.
    std::string name;
    bool held;
};

TEST(NameRules, HoldOnlyVisibleNfcNamesOfOneToThirtyTwoCharacters) {
    std::string longest;
    // Each ä is two bytes, so the name is 64 bytes long and still held: the limit counts
    // characters, not bytes.
    for (int i = 0; i < 32; ++i) longest += "\xc3\xa4";
    const NameCase cases[] = {
        {"plain", "Ville", true},
        {"spaces and letters beyond ASCII", "Matti M\xc3\xa4kel\xc3\xa4", true},
        {"Vietnamese in NFC", "Nguy\xe1\xbb\x85n", true},
        {"Japanese", "\xe6\x97\xa5\xe6\x9c\xac", true},
        {"32 characters", longest, true},
        {"33 characters", longest + "a", false},
        {"empty", "", false},
        {"space only", "   ", false},
        {"no-break space only", "\xc2\xa0\xc2\xa0", false},
        {"zero-width space only", "\xe2\x80\x8b", false},
        {"zero-width space inside", "tundrafox\xe2\x80\x8b", false},
        {"right-to-left override", "abc\xe2\x80\xae", false},
        {"line separator", "a\xe2\x80\xa8" "b", false},
        {"paragraph separator", "a\xe2\x80\xa9" "b", false},
        {"noncharacter U+FFFF", "a\xef\xbf\xbf", false},
        {"private use", "a\xee\x80\x80", false},
        {"unassigned U+0378", "a\xcd\xb8", false},
        {"tag character", "a\xf3\xa0\x80\x81", false},
        {"Hangul filler", "\xe3\x85\xa4", false},
        {"tab", "a\tb", false},
        {"escape", "a\x1b", false},
        {"NUL", std::string("a\0b", 3), false},
        {"C1 control", "a\xc2\x85", false},
        {"invalid UTF-8", "a\xff", false},
        {"overlong slash", "a\xc0\xaf", false},
        {"encoded surrogate", "a\xed\xa0\x80", false},
        // x takes no precomposed accent, so its marks stay marks in NFC.
        {"three marks on a letter", "x\xcc\x81\xcc\x82\xcc\x83", true},
        {"four marks on a letter", "x\xcc\x81\xcc\x82\xcc\x83\xcc\x84", false},
    };
    // The label is printed on failure because many of these names are invisible or not valid
    // UTF-8.
    for (const NameCase& c : cases) EXPECT_EQ(IsBoardName(c.name), c.held) << c.what;
    // 31 stacked marks.
    std::string zalgo = "x";
    // With the x this makes 32 code points, within the length limit, so it is the run of marks
    // that gets the name refused.
    for (int i = 0; i < 31; ++i) zalgo += "\xcc\x81";
    EXPECT_FALSE(IsBoardName(zalgo));
}

TEST(NameRules, NamesAreHeldInNfcAndNormalisedForSending) {
    const std::string decomposed = "Ma\xcc\x88kela\xcc\x88";  // a + combining diaeresis
    const std::string composed = "M\xc3\xa4kel\xc3\xa4";
    EXPECT_FALSE(IsBoardName(decomposed));
    EXPECT_EQ(NormalisedName(decomposed), composed);
    // Normalising does not strip a forbidden character: the override refuses the whole name.
    EXPECT_EQ(NormalisedName("a\xe2\x80\xae"), std::nullopt);
}

TEST(NameRules, LookAlikesShareASkeleton) {
    const std::string plain = ConfusableSkeleton("tundrafox");
    // The literal is split because a hex escape takes in every hex digit after it, and the f of
    // fox is one; the x in the next line is not.
    EXPECT_EQ(ConfusableSkeleton("tundr\xd0\xb0" "fox"), plain);  // Cyrillic а
    EXPECT_EQ(ConfusableSkeleton("tundraf\xd0\xbex"), plain);     // Cyrillic о
    EXPECT_NE(ConfusableSkeleton("tundrafix"), plain);
}

struct TimeCase {
    const char* text;
    std::optional<float> seconds;
};

TEST(BoardTime, OnlyTheGamesOwnSpellingOfAPlausibleTime) {
    const TimeCase cases[] = {
        {"64.5", 64.5f},          {"64,5", 64.5f},     {"33.33333", 33.33333f},
        {"1.000001", 1.000001f},  {"86399.99", 86399.99f},
        {"0.9999", std::nullopt}, {"0.0001", std::nullopt},
        {"064.5", std::nullopt},  {"64.50", std::nullopt}, {"+64.5", std::nullopt},
        {"6.45E+01", std::nullopt}, {"64.5 ", std::nullopt}, {"0", std::nullopt},
        {"-5", std::nullopt},     {"1.401298E-45", std::nullopt}, {"1E-07", std::nullopt},
        {"86400", std::nullopt},  {"nan", std::nullopt}, {"inf", std::nullopt},
        {"", std::nullopt},
    };
    // Exact equality is meant: the parsed float must be the same one the literal gives.
    for (const TimeCase& c : cases) EXPECT_EQ(ParseBoardTimeText(c.text), c.seconds) << c.text;
}

}  // namespace
}  // namespace online::protocol
