// The rules of a course's ten-best table: where a finish time enters, which row a saved
// name belongs to, and what a placing pays. Rows are 0-based here (row 0 is the record);
// a time of 0 is an empty row.
#pragma once

#include <array>
#include <string>

namespace kelkka {

constexpr int kBestTimeRows = 10;
using BestTimeRow = std::array<float, kBestTimeRows>;
using BestNameRow = std::array<std::string, kBestTimeRows>;

// The first row that is empty or slower than t (an equal time is not beaten); -1 if none.
int FindEntryRow(const BestTimeRow& times, float t);
// Rows from `row` on move down one (the last is dropped) and `row` gets t.
void InsertTime(BestTimeRow& times, int row, float t);
// The row a saved name goes to: row 0 if t is the record, else the first later row whose
// time equals t or is empty; -1 if none. Times compare exactly, as stored.
int FindNamedRow(const BestTimeRow& times, float t);
// Names from `row` on move down one and `row` gets the name.
void InsertName(BestNameRow& names, int row, std::string name);
// What a row's time label (or the record line) shows for its time: nothing for an empty
// row, else the race-time text.
std::string RowTimeText(float t);
// Coins a placing pays in the default crew, and the text added to its time label
// ("  +100000"); the tenth row pays nothing.
int PlacingReward(int row);
std::string PlacingRewardText(int row);

}  // namespace kelkka
