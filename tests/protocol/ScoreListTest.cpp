// The score list as the server writes it and as the game reads it.
#include <gtest/gtest.h>

#include "online/protocol/ScoreList.h"

namespace online::protocol {
namespace {

// Reduces the lines to their names, so one comparison checks order and count together; the times
// need checks of their own.
std::vector<std::string> Names(const std::vector<ScoreLine>& lines) {
    std::vector<std::string> names;
    for (const ScoreLine& line : lines) names.push_back(line.name);
    return names;
}

TEST(ScoreList, FormatWritesNameTabTimeLines) {
    const std::vector<ScoreLine> lines{{"Matti M\xc3\xa4ki", 64.5f}, {"b", 100.0f}};
    EXPECT_EQ(FormatScoreList(lines), "Matti M\xc3\xa4ki\t64.5\nb\t100\n");
    EXPECT_EQ(FormatScoreList({}), "");
}

TEST(ScoreList, ParseReadsWhatFormatWrites) {
    // A third has no exact decimal form, so its text may lose the last bits and is compared with
    // FLOAT_EQ. 86399.5 is exact in binary and short in decimal, so it must come back identical.
    const std::vector<ScoreLine> lines{{"a b", 1.0f / 3.0f}, {"c", 86399.5f}};
    const std::vector<ScoreLine> read = ParseScoreList(FormatScoreList(lines));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].name, "a b");
    EXPECT_FLOAT_EQ(read[0].time, 1.0f / 3.0f);
    EXPECT_EQ(read[1].name, "c");
    EXPECT_EQ(read[1].time, 86399.5f);
}

TEST(ScoreList, ParseSkipsEmptyLinesAndFieldsAndIgnoresExtraFields) {
    // The empty field between a's two tabs is dropped, which makes 1.5 the second field and leaves
    // "extra" unused. The tab before b likewise adds no empty name.
    const auto read = ParseScoreList("\n\na\t\t1.5\textra\n\n\tb\t2\n");
    EXPECT_EQ(Names(read), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(read[0].time, 1.5f);
    EXPECT_EQ(read[1].time, 2.0f);
}

TEST(ScoreList, ParseTakesAtMostTenLines) {
    std::string body;
    for (int i = 1; i <= 12; ++i) body += "r" + std::to_string(i) + "\t" + std::to_string(i) + "\n";
    const auto read = ParseScoreList(body);
    ASSERT_EQ(read.size(), 10u);
    EXPECT_EQ(read.back().name, "r10");
}

TEST(ScoreList, ParseStopsAtAMalformedLineKeepingEarlierOnes) {
    // "lonely" has no time and "fast" is not a number. The valid c line after each is not read
    // either, since parsing ends there instead of skipping ahead.
    EXPECT_EQ(Names(ParseScoreList("a\t1\nlonely\nc\t3\n")), (std::vector<std::string>{"a"}));
    EXPECT_EQ(Names(ParseScoreList("a\t1\nb\tfast\nc\t3\n")), (std::vector<std::string>{"a"}));
    EXPECT_TRUE(ParseScoreList("").empty());
}

}  // namespace
}  // namespace online::protocol
