// Downloads the replay of a board row in the background: the request goes out at once and
// the answer is taken in a later frame, so a race never waits for it.
//
//   auto download = online::ReplayDownload::CrewBest(engine(), course);
//   co_await *download;                       // in a timed routine; or poll isDone()
//   if (const replay::Replay* run = download->replay()) ...   // else download->error()
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "online/protocol/ReplayRequests.h"
#include "platform/core/Engine.h"
#include "platform/services/http/Http.h"
#include "replay/Replay.h"

namespace online {

class ReplayDownload {
public:
    // The replay of row `row.rank` of the board (row.levelName, row.crew).
    static std::shared_ptr<ReplayDownload> Start(const platform::Engine& engine,
                                                 protocol::DownloadReplay row);
    // The best time's replay of the stored crew "Tiimi" on `course`.
    static std::shared_ptr<ReplayDownload> CrewBest(const platform::Engine& engine, int course);

    bool isDone() const { return !request_ || request_->isDone(); }
    // Once done: the replay, when the server had one for the row and it reads as a replay of
    // this build on the row's course; nullptr otherwise, and error() says why.
    const replay::Replay* replay() const;
    const std::string& error() const;

    struct Awaiter {
        const ReplayDownload* download;
        bool await_ready() const noexcept { return download->isDone(); }
        void await_suspend(platform::Routine::Handle h) const noexcept {
            platform::WaitRequest& w = h.promise().wait;
            w = platform::WaitRequest{platform::WaitRequest::Kind::Until};
            w.predicate = download;
            w.test = [](const void* d) { return static_cast<const ReplayDownload*>(d)->isDone(); };
        }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const noexcept { return Awaiter{this}; }

private:
    void Settle() const;

    protocol::DownloadReplay row_;
    std::shared_ptr<platform::HttpRequest> request_;
    mutable bool settled_ = false;
    mutable std::optional<replay::Replay> replay_;
    mutable std::string error_;
};

}  // namespace online
