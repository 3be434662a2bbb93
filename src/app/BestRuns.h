// The replay of each course's best local time, kept in the player's folder beside the save
// store ("replays/best<course>.krpl"): replaced only by a faster finish, written whole.
#pragma once

#include <filesystem>
#include <optional>

#include "replay/Replay.h"

namespace kelkka {

std::filesystem::path BestRunFile(int course);
// The kept replay, if there is one that reads; a damaged one reads as none.
std::optional<replay::Replay> ReadBestRun(int course);
// Keeps `run` when it finished faster than the kept one (or none is kept). True if kept.
bool KeepIfBest(const replay::Replay& run);

}  // namespace kelkka
