// Where things live on disk: the shipped data (scenes, sprites, settings) and the player's
// own folder (the save store).
#pragma once

#include <filesystem>

namespace platform {

// The shipped data folder: $KELKKA_ASSETS if set, else the data/ folder of the source tree
// the program was built from.
std::filesystem::path AssetDir();

// The player's data folder: $KELKKA_DATA_DIR if set, else $XDG_DATA_HOME/kelkka, else
// ~/.local/share/kelkka. Created on first use.
std::filesystem::path PlayerDataDir();

// Where the player's rebuildable files go (rasterised pictures): $XDG_CACHE_HOME/kelkka, else
// ~/.cache/kelkka; inside the player's data folder when that was chosen ($KELKKA_DATA_DIR or
// SetPlayerDataDir), so a test's or a tool's folder holds everything it made. Created on
// first use.
std::filesystem::path PlayerCacheDir();

// Overrides both for tests and tools (an empty path restores the default).
void SetAssetDir(const std::filesystem::path& dir);
void SetPlayerDataDir(const std::filesystem::path& dir);

}  // namespace platform
