/*
 * Pins down the rules of a ten-row table of best times, kept fastest first, with zero marking an
 * empty row. A new time is first given a row by FindEntryRow, then InsertTime shifts the slower
 * ones down. FindNamedRow is asked afterwards, on the table that already holds the time, and may
 * answer with a different row when times tie. The remaining tests cover the text and the reward
 * that belong to a row.
 */
#include <gtest/gtest.h>

#include "race/BestTimes.h"

using namespace kelkka;

namespace {

// Rows not listed stay zero, which means empty. The index is unchecked, so list at most ten times.
BestTimeRow Times(std::initializer_list<float> filled) {
    BestTimeRow t{};
    int i = 0;
    for (float f : filled) t[i++] = f;
    return t;
}

TEST(BestTimesTest, EntryRowIsTheFirstEmptyOrSlowerRow) {
    struct Case {
        BestTimeRow times;
        float t;
        int row;
    };
    const Case cases[] = {
        {Times({}), 50.0f, 0},
        {Times({40, 50, 60}), 45.0f, 1},
        {Times({40, 50, 60}), 60.0f, 3},  // an equal time goes below
        {Times({40, 50, 60}), 70.0f, 3},
        {Times({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), 10.0f, -1},
        {Times({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), 9.5f, 9},
    };
    for (const Case& c : cases) EXPECT_EQ(FindEntryRow(c.times, c.t), c.row) << c.t;
}

TEST(BestTimesTest, InsertingMovesLaterRowsDownAndDropsTheLast) {
    BestTimeRow t = Times({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    InsertTime(t, 2, 2.5f);
    EXPECT_EQ(t, Times({1, 2, 2.5f, 3, 4, 5, 6, 7, 8, 9}));
    BestNameRow n = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
    // Entering at the last row shifts nothing: "j" is replaced and "i" stays where it was.
    InsertName(n, 9, "new");
    EXPECT_EQ(n[9], "new");
    EXPECT_EQ(n[8], "i");
}

// A time equal to row 3's enters below it, but its name is saved into row 3.
TEST(BestTimesTest, NamedRowPrefersAnEqualTime) {
    // After the insert the rows read 10, 20, 30, 30, 40. The new time sits at index 3, but the
    // search from the top meets the equal one at index 2 first.
    BestTimeRow t = Times({10, 20, 30, 40});
    const int entry = FindEntryRow(t, 30.0f);
    InsertTime(t, entry, 30.0f);
    EXPECT_EQ(entry, 3);
    EXPECT_EQ(FindNamedRow(t, 30.0f), 2);
    EXPECT_EQ(FindNamedRow(Times({10}), 10.0f), 0);
    EXPECT_EQ(FindNamedRow(Times({10, 20}), 15.0f), 2);  // the first empty row
    EXPECT_EQ(FindNamedRow(Times({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), 11.0f), -1);
}

// An empty row (time 0, or an unreadable negative) shows no time at all.
TEST(BestTimesTest, OnlyARowWithATimeShowsOne) {
    EXPECT_EQ(RowTimeText(0.0f), "");
    EXPECT_EQ(RowTimeText(-3.0f), "");
    EXPECT_EQ(RowTimeText(5.5f), "00:05.50");
    EXPECT_EQ(RowTimeText(75.25f), "01:15.25");
}

TEST(BestTimesTest, PlacingRewardsByRow) {
    EXPECT_EQ(PlacingReward(0), 100000);
    EXPECT_EQ(PlacingRewardText(0), "  +100000");
    EXPECT_EQ(PlacingReward(8), 5000);
    EXPECT_EQ(PlacingRewardText(8), "  +5000");
    EXPECT_EQ(PlacingReward(9), 0);
    EXPECT_EQ(PlacingRewardText(9), "");
}

}  // namespace
