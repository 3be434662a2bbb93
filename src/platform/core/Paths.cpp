/*
 * Works out the asset, player data and cache folders afresh on each call, taking the first source
 * that is set: a setter's override, then environment variables, then a fallback. The overrides are
 * process-wide and unlocked, so set them before other threads ask for a folder.
 */
#include "platform/core/Paths.h"

#include <cstdlib>

#ifndef KELKKA_ASSET_DIR_DEFAULT
#define KELKKA_ASSET_DIR_DEFAULT "data"
#endif

namespace platform {
namespace {

std::filesystem::path& AssetOverride() {
    static std::filesystem::path p;
    return p;
}
std::filesystem::path& DataOverride() {
    static std::filesystem::path p;
    return p;
}

// An empty variable counts as unset, so the callers fall through to their next choice.
const char* Env(const char* name) {
    const char* v = std::getenv(name);
    return (v && *v) ? v : nullptr;
}

}  // namespace

std::filesystem::path AssetDir() {
    if (!AssetOverride().empty()) return AssetOverride();
    if (const char* v = Env("KELKKA_ASSETS")) return v;
    return KELKKA_ASSET_DIR_DEFAULT;
}

std::filesystem::path PlayerDataDir() {
    std::filesystem::path dir;
    if (!DataOverride().empty()) {
        dir = DataOverride();
    } else if (const char* v = Env("KELKKA_DATA_DIR")) {
        dir = v;
    } else if (const char* xdg = Env("XDG_DATA_HOME")) {
        dir = std::filesystem::path(xdg) / "kelkka";
    } else if (const char* home = Env("HOME")) {
        dir = std::filesystem::path(home) / ".local" / "share" / "kelkka";
    } else {
        dir = "kelkka-data";
    }
    // With an error code, a filesystem failure doesn't throw: the path is returned even if the
    // folder couldn't be made.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir;
}

std::filesystem::path PlayerCacheDir() {
    std::filesystem::path dir;
    // These are PlayerDataDir's first two sources, so a chosen folder beats XDG_CACHE_HOME:
    // KELKKA_DATA_DIR=/tmp/k gives /tmp/k/cache.
    if (!DataOverride().empty() || Env("KELKKA_DATA_DIR")) {
        dir = PlayerDataDir() / "cache";
    } else if (const char* xdg = Env("XDG_CACHE_HOME")) {
        dir = std::filesystem::path(xdg) / "kelkka";
    } else if (const char* home = Env("HOME")) {
        dir = std::filesystem::path(home) / ".cache" / "kelkka";
    } else {
        dir = PlayerDataDir() / "cache";
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir;
}

void SetAssetDir(const std::filesystem::path& dir) { AssetOverride() = dir; }
void SetPlayerDataDir(const std::filesystem::path& dir) { DataOverride() = dir; }

}  // namespace platform
