// Replays of posted times waiting to be uploaded, one file each in the player's folder
// ("replays/outbox/<n>.upload": the post as a line of the post outbox, then the replay
// file's bytes), written whole, so neither a network that is down nor a kill loses one.
// At most REPLAY_OUTBOX_CAPACITY wait; a new one past that pushes out the oldest.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "online/protocol/ReplayRequests.h"

namespace online {

inline constexpr std::size_t REPLAY_OUTBOX_CAPACITY = 8;

struct WaitingReplay {
    std::filesystem::path file;
    protocol::UploadReplay upload;
};

std::filesystem::path ReplayOutboxDir();

// The file's text for an upload, and back; nullopt for a file that is not a post a board
// takes followed by a replay that reads and fits an upload.
std::string WriteWaitingReplay(const protocol::UploadReplay& upload);
std::optional<protocol::UploadReplay> ReadWaitingReplay(const std::string& stored);

namespace replay_outbox {
// Adds an upload; false when it could not be written or the oldest went to make room.
bool Add(const protocol::UploadReplay& upload);
// The oldest that reads; files that do not read are removed on the way.
std::optional<WaitingReplay> Oldest();
void Remove(const WaitingReplay& waiting);
}  // namespace replay_outbox

}  // namespace online
