// Hash, escape, time text and request targets against values worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "online/protocol/CrewLookup.h"
#include "online/protocol/Requests.h"
#include "online/protocol/Summailee.h"
#include "online/protocol/TimeText.h"
#include "online/protocol/UrlEscape.h"

namespace online::protocol {
namespace {

TEST(Summailee, IsLowerCaseHexMd5OfUtf8Bytes) {
    EXPECT_EQ(Summailee(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Summailee("The quick brown fox jumps over the lazy dog"),
              "9e107d9d372bb6826bd81d3542a419d6");
    // "ä" hashes as its two UTF-8 bytes C3 A4.
    EXPECT_EQ(Summailee("\xc3\xa4"), "8419b71c87a225a2c70b50486fbee545");
}

TEST(UrlEscape, EscapesEveryByteOutsideTheUnreservedSet) {
    EXPECT_EQ(UrlEscape(""), "");
    // Besides letters and digits, only these marks pass unchanged. The exclamation mark and the
    // apostrophe, which some escapers leave alone, are escaped below.
    EXPECT_EQ(UrlEscape("AZaz09()*-._~"), "AZaz09()*-._~");
    EXPECT_EQ(UrlEscape("Matti M\xc3\xa4kel\xc3\xa4"), "Matti+M%c3%a4kel%c3%a4");
    // A literal plus has to become %2b, because a bare plus stands for a space and would be read
    // back as one.
    EXPECT_EQ(UrlEscape("a+b&c=d%/?'!\t\n\x7f"), "a%2bb%26c%3dd%25%2f%3f%27%21%09%0a%7f");
}

TEST(UrlEscape, UnescapeInvertsEscapeAndAcceptsEitherCase) {
    // Built byte by byte because the first value is NUL, which would end a string made from a
    // plain C literal. The set also holds the plus and percent signs, the two bytes with a meaning
    // of their own in escaped text.
    const std::string all = [] {
        std::string bytes;
        for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
        return bytes;
    }();
    EXPECT_EQ(UrlUnescape(UrlEscape(all)), all);
    EXPECT_EQ(UrlUnescape("M%C3%A4ki+x%c3%a4"), "M\xc3\xa4ki x\xc3\xa4");
    EXPECT_EQ(UrlUnescape("plain"), "plain");
}

TEST(UrlEscape, UnescapeRefusesBrokenPercentEscapes) {
    // The cases run from missing digits to digits that are not hex. In "x%%41" the first percent
    // sign is followed by "%4", so the text is refused although a valid %41 comes right after. A
    // refusal gives no value at all, not the part decoded so far.
    for (const char* broken : {"%", "%4", "abc%", "%zz", "%4g", "x%%41"}) {
        EXPECT_FALSE(UrlUnescape(broken).has_value()) << broken;
    }
}

TEST(TimeText, UsesGeneralFormWithSevenSignificantDigits) {
    struct Case {
        float value;
        const char* text;
    };
    // The pairs sit on both sides of each switch to an exponent: 9999999 still fits in seven
    // digits while 1e7 needs eight, and 0.0001 stays plain while 1e-5 does not. Trailing zeros go,
    // so 100.0 reads "100", and the exponent has a sign and at least two digits.
    for (const Case& c :
         {Case{64.5f, "64.5"}, Case{0.75f, "0.75"}, Case{12.5f, "12.5"}, Case{100.0f, "100"},
          Case{1.0f / 3.0f, "0.3333333"}, Case{123.456789f, "123.4568"},
          Case{9999999.0f, "9999999"}, Case{1e7f, "1E+07"}, Case{12345678.0f, "1.234568E+07"},
          Case{1e-5f, "1E-05"}, Case{0.0001f, "0.0001"}, Case{-3.25f, "-3.25"}, Case{0.0f, "0"}}) {
        EXPECT_EQ(FormatTimeText(c.value), c.text) << c.text;
    }
}

TEST(TimeText, ParsesWhatItWritesAndDecimalCommas) {
    // Texts are compared, not floats: seven digits do not identify every float, so a value may
    // come back slightly off. Writing it again must still give the same text.
    for (float value : {64.5f, 1.0f / 3.0f, 86399.99f, 1e-5f, 1e7f}) {
        const std::string text = FormatTimeText(value);
        ASSERT_TRUE(ParseTimeText(text).has_value()) << text;
        EXPECT_EQ(FormatTimeText(*ParseTimeText(text)), text);
    }
    EXPECT_EQ(ParseTimeText("64,5"), 64.5f);
    EXPECT_EQ(ParseTimeText("+2.5"), 2.5f);
    EXPECT_EQ(ParseTimeText("-2.5"), -2.5f);
}

TEST(TimeText, RefusesTextThatIsNotOneNumber) {
    for (const char* bad : {"", " 1", "1 ", "abc", "1.2.3", "0x10", "12s", "+", "1e"}) {
        EXPECT_FALSE(ParseTimeText(bad).has_value()) << '"' << bad << '"';
    }
    // NaN and infinity parse as numbers; whether they are acceptable is the caller's rule.
    EXPECT_TRUE(std::isnan(*ParseTimeText("nan")));
}

TEST(Requests, TargetsCarryKeysInWireOrderAndSignRawValues) {
    const std::string secret = "abcdefghij012345678";
    const PostScore post{"Matti M\xc3\xa4kel\xc3\xa4", "64.5", LevelName(3), "Kova Porukka"};
    // The hash covers the raw values joined without separators, in the order of the query keys and
    // with the secret last; escaping touches only the query. The literal is split after \xa4
    // because a hex escape runs on through every hex digit that follows and would swallow the 6 of
    // 64.5.
    EXPECT_EQ(PostScoreTarget(post, secret),
              "/fox/addscorecrewtf.php?name=Matti+M%c3%a4kel%c3%a4&time=64.5"
              "&levelname=levelcrewtf3&ajoporukka=Kova+Porukka&hash=" +
                  Summailee("Matti M\xc3\xa4kel\xc3\xa4"
                            "64.5levelcrewtf3Kova Porukka" +
                            secret));
    // The level key is spelled levelName here but levelname when posting a score, so the two
    // spellings cannot be merged into one constant.
    EXPECT_EQ(FetchScoresTarget({LevelName(0), "tundrafox"}, secret),
              "/fox/displaycrewscorestf.php?levelName=levelcrewtf0&ajoporukka=tundrafox&hash=" +
                  Summailee("levelcrewtf0tundrafox" + secret));
    EXPECT_EQ(LookUpCrewTarget("a b", secret),
              "/fox/haeajoporukkatf.php?name=a+b&hash=" + Summailee("a b" + secret));
    EXPECT_EQ(CreateCrewTarget("a b", secret),
              "/fox/lisaaajoporukkatf.php?name=a+b&hash=" + Summailee("a b" + secret));
}

TEST(CrewLookup, MatchesTheExactNameAfterDroppingCrLfPairs) {
    EXPECT_TRUE(CrewLookupFound("Abc", "Abc"));
    EXPECT_TRUE(CrewLookupFound("Abc\r\n", "Abc"));
    // Pairs are dropped wherever they stand, even inside the name. A lone newline is kept, which
    // is why "Abc\n" below does not match.
    EXPECT_TRUE(CrewLookupFound("\r\nA\r\nbc\r\n", "Abc"));
    EXPECT_FALSE(CrewLookupFound("abc", "Abc"));
    EXPECT_FALSE(CrewLookupFound("Abc\n", "Abc"));
    EXPECT_FALSE(CrewLookupFound("", "Abc"));
    EXPECT_TRUE(CrewLookupFound("", ""));
}

}  // namespace
}  // namespace online::protocol
