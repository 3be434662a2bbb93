// A fresh game with ghosts in a scratch player folder, and the recorded fixtures to ride
// against.
#pragma once

#include <filesystem>
#include <optional>

#include "app/Game.h"
#include "app/ScratchDataDir.h"
#include "replay/ReplayFile.h"

namespace kelkka {

inline replay::Replay Fixture(const char* name) {
    return replay::ReadReplayFile(std::filesystem::path(KELKKA_FIXTURE_DIR) / name);
}

struct GhostGame {
    explicit GhostGame(bool ghosts = true) : dir("ghost-test") {
        GameOptions options;
        options.dataDir = dir.path();
        options.scriptedHttp = true;
        options.ghosts = ghosts;
        game.emplace(options);
    }
    ScratchDataDir dir;
    std::optional<Game> game;
};

}  // namespace kelkka
