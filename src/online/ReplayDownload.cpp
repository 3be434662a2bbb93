/*
 * Fetches a board row's replay and checks it before handing it out. Start sends the request, and
 * the first call of replay() or error() after it is done runs Settle, which decodes the answer and
 * keeps either a replay or an error. Before that, replay() gives nullptr and error() an empty
 * string.
 */
#include "online/ReplayDownload.h"

#include "online/ScoreServer.h"
#include "online/protocol/NameRules.h"
#include "online/protocol/ReplayText.h"
#include "replay/BuildId.h"
#include "replay/ReplayFile.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"

namespace online {
namespace {

// A replay a little over the largest upload, in its text form.
platform::HttpLimits DownloadLimits() {
    platform::HttpLimits limits;
    limits.maxResponseBytes = protocol::MAX_UPLOAD_REPLAY_BYTES * 2;
    return limits;
}

}  // namespace

std::shared_ptr<ReplayDownload> ReplayDownload::Start(const platform::Engine& engine,
                                                      protocol::DownloadReplay row) {
    auto download = std::make_shared<ReplayDownload>();
    download->row_ = std::move(row);
    std::string error;
    const std::optional<ScoreServer> server = LoadScoreServer(engine, error);
    if (!server) {
        // With no request isDone() is true at once, so a waiting routine goes straight on.
        // Settling here also keeps Settle from touching the null request.
        download->settled_ = true;
        download->error_ = error;
        return download;
    }
    download->request_ =
        server->Get(protocol::DownloadReplayTarget(download->row_, server->secret), DownloadLimits());
    return download;
}

std::shared_ptr<ReplayDownload> ReplayDownload::CrewBest(const platform::Engine& engine,
                                                         int course) {
    const std::string crew = savedstate::SPrefs::GetString(savedstate::keys::Tiimi);
    // Rank 1 is the best time. A crew name that cannot be normalised is sent as it is stored.
    return Start(engine, {1, protocol::LevelName(course),
                          protocol::NormalisedName(crew).value_or(crew)});
}

const replay::Replay* ReplayDownload::replay() const {
    Settle();
    return replay_ ? &*replay_ : nullptr;
}

const std::string& ReplayDownload::error() const {
    Settle();
    return error_;
}

void ReplayDownload::Settle() const {
    if (settled_ || !isDone()) return;
    // Set before the answer is read, so every early return below is final and the replay is
    // decoded at most once.
    settled_ = true;
    if (request_->failed()) {
        error_ = request_->status() == 404 ? "the row has no replay" : request_->error();
        return;
    }
    const std::optional<std::vector<std::uint8_t>> bytes =
        protocol::DecodeReplayText(request_->text());
    if (!bytes) {
        error_ = "the answer is not a replay";
        return;
    }
    try {
        replay::Replay run = replay::DecodeReplay(*bytes);
        // The build is compared first, so a replay that differs in both build and course is
        // reported as one of another build.
        if (run.header.buildId != replay::BuildId()) {
            error_ = "the replay is of build " + run.header.buildId + ", this is build " +
                     std::string(replay::BuildId());
        } else if (protocol::LevelName(run.header.level) != row_.levelName) {
            error_ = "the replay is of another course";
        } else {
            replay_ = std::move(run);
        }
    } catch (const replay::ReplayError& e) {
        error_ = std::string("the replay does not read: ") + e.what();
    }
}

}  // namespace online
