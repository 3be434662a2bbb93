#include "online/ReplayUploads.h"

#include <chrono>

#include "online/PostOutbox.h"
#include "online/ReplayOutbox.h"
#include "online/ScoreServer.h"
#include "online/protocol/NameRules.h"
#include "online/protocol/ReplayText.h"
#include "online/protocol/TimeText.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "replay/ReplayFile.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"

namespace online {
namespace {

// A crew still missing after this was refused for good (the post went to the public board).
constexpr auto CREW_SETTLED = std::chrono::hours(1);

bool Settled(const std::filesystem::path& waiting) {
    std::error_code ec;
    const auto written = std::filesystem::last_write_time(waiting, ec);
    return ec || std::filesystem::file_time_type::clock::now() - written > CREW_SETTLED;
}

}  // namespace

void ReplayUploads::Finished(const replay::Replay& run) {
    if (run.outcome.ending == "finish") {
        lastFinish_ = run;
        // The server re-runs the controls; a ghost's pose track is made again where the run
        // is downloaded, and would not fit in an upload's request line.
        lastFinish_->poses = {};
    } else {
        lastFinish_.reset();
    }
}

void ReplayUploads::Posted(const std::string& name, float time, int course) {
    if (!lastFinish_ || lastFinish_->header.level != course || lastFinish_->outcome.time != time) {
        return;
    }
    replay::Replay run = std::move(*lastFinish_);
    lastFinish_.reset();
    // The post's fields exactly as the post sends them.
    const std::string crew = savedstate::SPrefs::GetString(savedstate::keys::Tiimi);
    const protocol::PostScore post{protocol::NormalisedName(name).value_or(name),
                                   protocol::FormatTimeText(time), protocol::LevelName(course),
                                   protocol::NormalisedName(crew).value_or(crew)};
    // The post itself is not sent then (HSController), so neither is its evidence.
    if (!protocol::IsBoardName(post.name) || !protocol::IsBoardName(post.crew)) return;
    // The name over its ghost is the row's: the recording began before the name was typed.
    if (post.name.size() <= replay::kMaxNameBytes) run.header.rider = post.name;
    const std::vector<std::uint8_t> bytes = replay::EncodeReplay(run);
    if (bytes.size() > protocol::MAX_UPLOAD_REPLAY_BYTES) {
        platform::Log("The replay of the high score is too long to upload (" +
                      std::to_string(bytes.size()) + " bytes)");
        return;
    }
    if (!replay_outbox::Add({post, protocol::EncodeReplayText(bytes)})) {
        platform::Log("The oldest replay waiting to be uploaded was dropped to make room");
    }
    nextTry_ = 0;
}

void ReplayUploads::NoteFinished(platform::Engine& engine, const replay::Replay& run) {
    if (auto* uploads = engine.GetSystem<ReplayUploads>()) uploads->Finished(run);
}

void ReplayUploads::NotePosted(platform::Engine& engine, const std::string& name, float time,
                               int course) {
    if (auto* uploads = engine.GetSystem<ReplayUploads>()) uploads->Posted(name, time, course);
}

void ReplayUploads::Render(platform::Engine& engine) {
    const double now = engine.time().unscaledTime();
    if (sending_) {
        if (!sending_->isDone()) return;
        // 404: the crew is not there yet (its creation may still be on the way), unless the
        // replay has waited long enough for that to be settled.
        const PostFate fate = sending_->status() == 404 && !Settled(sendingFile_)
                                  ? PostFate::Retry
                                  : PostFateOf(*sending_);
        if (fate == PostFate::Retry) {
            platform::Log("The replay of a high score was not uploaded (" + sending_->error() +
                          "); it is sent again later");
            nextTry_ = now + REPLAY_RETRY_SECONDS;
        } else {
            if (fate == PostFate::Refused) {
                platform::Log("The score server refused a replay (" + sending_->error() +
                              "); it is not sent again");
            }
            replay_outbox::Remove({sendingFile_, {}});
        }
        sending_.reset();
    }
    if (now < nextTry_ && nextTry_ - now <= REPLAY_RETRY_SECONDS) return;
    SendOldest(engine);
}

void ReplayUploads::SendOldest(platform::Engine& engine) {
    const std::optional<WaitingReplay> oldest = replay_outbox::Oldest();
    if (!oldest) {
        nextTry_ = engine.time().unscaledTime() + REPLAY_RETRY_SECONDS;
        return;
    }
    std::string error;
    const std::optional<ScoreServer> server = LoadScoreServer(engine, error);
    if (!server) {
        platform::Log("The replay of a high score was not uploaded: " + error);
        nextTry_ = engine.time().unscaledTime() + REPLAY_RETRY_SECONDS;
        return;
    }
    sendingFile_ = oldest->file;
    sending_ = server->Get(protocol::UploadReplayTarget(oldest->upload, server->secret));
}

}  // namespace online
