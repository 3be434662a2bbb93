// The replay requests: targets and signatures worked out by hand, the replay text, and the
// board with replays read strictly.
#include <gtest/gtest.h>

#include "online/protocol/ReplayRequests.h"
#include "online/protocol/ReplayText.h"
#include "online/protocol/Summailee.h"

namespace online::protocol {
namespace {

// Requests, ranks, replay text and boards are checked as plain conversions between values and
// strings. The expected hashes are computed with Summailee over the raw values in key order with
// the secret last, so the test fixes what is signed, not the digest itself. Text and boards go out
// and back, and then near misses must be refused.
TEST(ReplayRequests, TargetsCarryTheirKeysInOrderAndSignTheRawValues) {
    const UploadReplay upload{{"Matti M\xc3\xa4ki", "64.5", "levelcrewtf1", "tundrafox"}, "S1JQTA"};
    // In the query the space becomes a plus and ä becomes %c3%a4 in lower-case hex, while the hash
    // covers the unescaped name.
    EXPECT_EQ(UploadReplayTarget(upload, "s3cret"),
              "/fox/addreplaytf.php?name=Matti+M%c3%a4ki&time=64.5&levelname=levelcrewtf1"
              "&ajoporukka=tundrafox&replay=S1JQTA&hash=" +
                  Summailee("Matti M\xc3\xa4ki64.5levelcrewtf1tundrafoxS1JQTAs3cret"));
    // The key is levelName here but levelname in the upload; the two spellings must stay apart.
    EXPECT_EQ(ReplayBoardTarget({"levelcrewtf0", "Susi jengi"}, "s3cret"),
              "/fox/displaycrewreplaystf.php?levelName=levelcrewtf0&ajoporukka=Susi+jengi&hash=" +
                  Summailee("levelcrewtf0Susi jengis3cret"));
    EXPECT_EQ(DownloadReplayTarget({10, "levelcrewtf2", "tundrafox"}, "s3cret"),
              "/fox/haereplaytf.php?rank=10&levelName=levelcrewtf2&ajoporukka=tundrafox&hash=" +
                  Summailee("10levelcrewtf2tundrafoxs3cret"));
}

TEST(ReplayRequests, RanksAreOneToTenInTheirOnlySpelling) {
    EXPECT_EQ(ParseRank("1"), 1);
    EXPECT_EQ(ParseRank("10"), 10);
    // 01 and +1 would give a rank in range, but each rank has just one text.
    for (const char* bad : {"", "0", "11", "01", "+1", "-1", " 1", "1.0", "a"}) {
        EXPECT_FALSE(ParseRank(bad)) << bad;
    }
}

TEST(ReplayText, RoundTripsEveryLengthAndByte) {
    std::vector<std::uint8_t> bytes;
    for (int n = 0; n < 300; ++n) {
        const std::string text = EncodeReplayText(bytes);
        EXPECT_EQ(text.find_first_not_of(
                      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
                  std::string::npos);
        EXPECT_EQ(DecodeReplayText(text), bytes) << n;
        // 37 is odd, so the first 256 values pushed are all different and cover every byte; the
        // lengths run from 0 to 299.
        bytes.push_back(static_cast<std::uint8_t>(n * 37 + 11));
    }
    const std::vector<std::uint8_t> magic{'K', 'R', 'P', 'L'};
    // Four bytes are 32 bits: five letters carry 30, and the sixth carries the last two above four
    // zero bits.
    EXPECT_EQ(EncodeReplayText(magic), "S1JQTA");
}

TEST(ReplayText, OnlyTheCanonicalTextReads) {
    // Padding, the other base64 alphabet, a lone letter, stray low bits, escapes.
    for (const char* bad : {"S1JQTA==", "S1JQT+", "S1J/TA", "S", "S1JQTB", "S1JQT%41", "S1 QTA"}) {
        EXPECT_FALSE(DecodeReplayText(bad)) << bad;
    }
}

TEST(ReplayBoard, RoundTripsAndRefusesEveryMalformedLine) {
    const std::vector<ReplayRow> rows{{"Ann", 64.5f, ReplayState::Verified},
                                      {"Bo Ek", 70.25f, ReplayState::None},
                                      {"C", 71, ReplayState::Unchecked},
                                      {"D", 80, ReplayState::False},
                                      {"E", 90, ReplayState::Unverifiable}};
    const std::string body = FormatReplayBoard(rows);
    // The first row takes 18 characters with its newline, so the 19th already belongs to the next
    // name.
    EXPECT_EQ(body.substr(0, 19), "Ann\t64.5\tverified\nB");
    EXPECT_EQ(ParseReplayBoard(body), rows);
    // An empty body is a board with no rows, not a failure.
    EXPECT_EQ(ParseReplayBoard(""), std::vector<ReplayRow>{});
    std::string eleven;
    // Each row is well formed by itself, so the count alone refuses this board.
    for (int i = 0; i < 11; ++i) eleven += "R" + std::to_string(i) + "\t70\tnone\n";
    for (const std::string& bad :
         {std::string("Ann\t64.5\tverified"), std::string("Ann\t64.5\n"),
          std::string("Ann\t64.50\tverified\n"), std::string("Ann\t64.5\tVerified\n"),
          std::string("\t64.5\tnone\n"), std::string("Ann\t64.5\tnone\textra\n"),
          std::string("Ann\t0.5\tnone\n"), std::string("\n"), eleven}) {
        EXPECT_FALSE(ParseReplayBoard(bad)) << bad;
    }
}

}  // namespace
}  // namespace online::protocol
