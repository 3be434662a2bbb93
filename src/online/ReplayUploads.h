// Uploads the replay of every posted time. The game hands over each run that reached the
// finish (Finished) and each time the player posts (Posted); a post that matches the last
// finished run, by course and time, puts that run into the replay outbox, which this
// system then sends, one upload at a time, oldest first, again a while later when the
// network or the server is down. A race never waits for it.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/EngineSystem.h"
#include "platform/services/http/Http.h"
#include "replay/Replay.h"

namespace online {

inline constexpr double REPLAY_RETRY_SECONDS = 60;

class ReplayUploads : public platform::EngineSystem {
public:
    // A run that reached its ending; only a finish can become a posted time.
    void Finished(const replay::Replay& run);
    // The player posted `time` on `course` under `name`, in the stored crew.
    void Posted(const std::string& name, float time, int course);
    // Both, through the engine's system, when it has one.
    static void NoteFinished(platform::Engine& engine, const replay::Replay& run);
    static void NotePosted(platform::Engine& engine, const std::string& name, float time,
                           int course);

    void Render(platform::Engine& engine) override;

private:
    void SendOldest(platform::Engine& engine);

    std::optional<replay::Replay> lastFinish_;
    std::shared_ptr<platform::HttpRequest> sending_;
    std::filesystem::path sendingFile_;
    double nextTry_ = 0;  // unscaled seconds; a clock behind it is a new engine's
};

}  // namespace online
