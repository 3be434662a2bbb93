/*
 * Keeps replays waiting for upload as numbered files. The folder is the only state: Add and Oldest
 * list it afresh through Files, and the lowest number is the oldest. WriteWaitingReplay stores the
 * replay as raw bytes behind its post, and ReadWaitingReplay checks both and turns the bytes back
 * into the upload's text form.
 */
#include "online/ReplayOutbox.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "online/PostOutbox.h"
#include "online/protocol/ReplayText.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "replay/ReplayFile.h"

namespace online {
namespace {

namespace fs = std::filesystem;

// Oldest first: the files are numbered in the order they were added.
std::vector<std::pair<unsigned long long, fs::path>> Files() {
    std::vector<std::pair<unsigned long long, fs::path>> files;
    std::error_code ec;
    // A folder that does not exist yet sets ec and gives an empty list instead of an exception.
    for (const fs::directory_entry& entry : fs::directory_iterator(ReplayOutboxDir(), ec)) {
        const fs::path& path = entry.path();
        const std::string stem = path.stem().string();
        // Files with other names are left alone. At most 18 digits are taken because such a number
        // fits unsigned long long, so stoull cannot overflow.
        if (path.extension() != ".upload" || stem.empty() ||
            stem.find_first_not_of("0123456789") != std::string::npos || stem.size() > 18) {
            continue;
        }
        files.emplace_back(std::stoull(stem), path);
    }
    // Sorted by number, not by name: 10 comes after 9, though "10" sorts before "9" as text.
    std::sort(files.begin(), files.end());
    return files;
}

std::optional<std::string> ReadWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

}  // namespace

fs::path ReplayOutboxDir() { return platform::PlayerDataDir() / "replays" / "outbox"; }

std::string WriteWaitingReplay(const protocol::UploadReplay& upload) {
    const protocol::PostScore posts[] = {upload.post};
    std::string text = WriteOutbox(posts);
    const std::optional<std::vector<std::uint8_t>> bytes =
        protocol::DecodeReplayText(upload.replayText);
    if (bytes) text.append(bytes->begin(), bytes->end());
    return text;
}

std::optional<protocol::UploadReplay> ReadWaitingReplay(const std::string& stored) {
    // Only the first newline divides the two parts, so the replay's bytes may contain newlines
    // themselves. With the newline at 30, the replay starts at byte 31.
    const std::size_t end = stored.find('\n');
    if (end == std::string::npos) return std::nullopt;
    const std::vector<protocol::PostScore> posts = ReadOutbox(std::string_view(stored).substr(0, end));
    if (posts.size() != 1) return std::nullopt;
    const std::span<const std::uint8_t> bytes(
        reinterpret_cast<const std::uint8_t*>(stored.data()) + end + 1, stored.size() - end - 1);
    if (bytes.size() > protocol::MAX_UPLOAD_REPLAY_BYTES) return std::nullopt;
    try {
        // Decoded only to see that it reads; the result is dropped and the stored bytes are what
        // gets encoded.
        replay::DecodeReplay(bytes);
    } catch (const replay::ReplayError&) {
        return std::nullopt;
    }
    return protocol::UploadReplay{posts.front(), protocol::EncodeReplayText(bytes)};
}

namespace replay_outbox {

bool Add(const protocol::UploadReplay& upload) {
    auto files = Files();
    bool roomMade = false;
    while (files.size() >= REPLAY_OUTBOX_CAPACITY) {
        std::error_code ec;
        fs::remove(files.front().second, ec);
        // Dropped from the list even if the file could not be removed, so the loop always ends.
        files.erase(files.begin());
        roomMade = true;
    }
    // One past the highest number keeps the order: with 3 to 10 waiting, 3 is removed and the new
    // file is 11. An empty folder starts again at 1.
    const unsigned long long next = files.empty() ? 1 : files.back().first + 1;
    const std::string text = WriteWaitingReplay(upload);
    try {
        fs::create_directories(ReplayOutboxDir());
        replay::WriteFileWhole(ReplayOutboxDir() / (std::to_string(next) + ".upload"),
                               {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    } catch (const std::exception& e) {
        platform::LogWarning(std::string("a replay to upload was not kept: ") + e.what());
        return false;
    }
    return !roomMade;
}

std::optional<WaitingReplay> Oldest() {
    for (const auto& [number, file] : Files()) {
        const std::optional<std::string> stored = ReadWhole(file);
        if (stored) {
            if (std::optional<protocol::UploadReplay> upload = ReadWaitingReplay(*stored)) {
                return WaitingReplay{file, std::move(*upload)};
            }
        }
        platform::LogWarning("a replay waiting to be uploaded does not read; " + file.string() +
                             " set aside");
        std::error_code ec;
        // Left in place, the unreadable file would be tried first again on each call. The loop
        // goes on to the next oldest.
        fs::remove(file, ec);
    }
    return std::nullopt;
}

void Remove(const WaitingReplay& waiting) {
    std::error_code ec;
    // A file that is already gone, pushed out by Add for instance, is no error here.
    fs::remove(waiting.file, ec);
}

}  // namespace replay_outbox
}  // namespace online
