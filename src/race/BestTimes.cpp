/*
 * Works on the row arrays alone, without the store or the labels. Entering a time and later its
 * name use the same downward shift, which keeps the two arrays in step.
 */
#include "race/BestTimes.h"

#include "race/RaceTime.h"

namespace kelkka {

std::string RowTimeText(float t) { return t > 0.0f ? MuunnaAika(t) : std::string(); }

int FindEntryRow(const BestTimeRow& times, float t) {
    for (int i = 0; i < kBestTimeRows; ++i) {
        if (times[i] == 0.0f || times[i] > t) return i;
    }
    return -1;
}

void InsertTime(BestTimeRow& times, int row, float t) {
    // Runs from the bottom up so a row is copied before it is overwritten; going down from `row`
    // would repeat one time in the later rows.
    for (int k = kBestTimeRows - 1; k > row; --k) times[k] = times[k - 1];
    times[row] = t;
}

int FindNamedRow(const BestTimeRow& times, float t) {
    if (t == times[0]) return 0;
    for (int k = 1; k < kBestTimeRows; ++k) {
        if (times[k] == t || times[k] == 0.0f) return k;
    }
    return -1;
}

void InsertName(BestNameRow& names, int row, std::string name) {
    for (int k = kBestTimeRows - 1; k > row; --k) names[k] = names[k - 1];
    names[row] = std::move(name);
}

int PlacingReward(int row) {
    static constexpr std::array<int, kBestTimeRows> rewards = {
        100000, 75000, 50000, 30000, 25000, 20000, 15000, 10000, 5000, 0};
    // A row outside the table, such as the -1 of a failed search, pays 0.
    return row >= 0 && row < kBestTimeRows ? rewards[row] : 0;
}

std::string PlacingRewardText(int row) {
    const int coins = PlacingReward(row);
    return coins > 0 ? "  +" + std::to_string(coins) : std::string();
}

}  // namespace kelkka
