// Opening the player's save store at start-up: a damaged or foreign file is never written
// nor silently replaced. It is moved aside whole, with its journal, under a dated name; the
// player is told what happened and where the file is; only then does a new store start.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>

#include "platform/services/prefs/SqlitePrefsStore.h"

namespace platform {

std::unique_ptr<SqlitePrefsStore> OpenPlayerStore(const std::filesystem::path& file,
                                                  const SqlitePrefsStore::ValueCheck& readable);

// Renames file (and its -wal and -journal, when present) to
// "<stem>-damaged-YYYYMMDD-HHMMSS<ext>" beside it, a number added when that name is taken.
// Returns the new name of the file.
std::filesystem::path SetStoreAside(const std::filesystem::path& file,
                                    std::chrono::system_clock::time_point when);

}  // namespace platform
