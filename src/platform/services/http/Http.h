// HTTP GET for the game: the service interface, the state of one request, and the awaiter a
// timed routine waits on. Requests complete inside the service, which the engine drives once
// per frame; nothing blocks the main thread.
//
//   std::shared_ptr<HttpRequest> request = http.Get(url);
//   co_await *request;              // resumes in a frame after the request has finished
//   if (request->failed()) Log("... " + request->error());
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/core/EngineSystem.h"
#include "platform/core/Routine.h"

namespace platform {

// What one request may take. The defaults fit the score server's short text answers and the
// news pictures, and bound what a server that hangs or floods can cost.
struct HttpLimits {
    // A server that does not accept the connection within this is taken as down.
    double connectTimeoutSeconds = 10;
    // The whole exchange, connection included; a server that stalls mid-answer ends here.
    double totalTimeoutSeconds = 20;
    // A larger answer is refused as soon as it is seen to be larger.
    std::size_t maxResponseBytes = 2 * 1024 * 1024;
};

class HttpRequest {
public:
    explicit HttpRequest(std::string url) : url_(std::move(url)) {}

    const std::string& url() const { return url_; }
    bool isDone() const { return done_; }
    // Done with an error: no connection, a time-out, a status other than 2xx, an answer
    // past the size limit. error() then says which, never empty.
    bool failed() const { return done_ && !error_.empty(); }
    const std::string& error() const { return error_; }
    // The HTTP status of the answer; 0 when none arrived.
    long status() const { return status_; }
    // The body as received: text() for the score server's answers, bytes() for pictures.
    const std::string& text() const { return body_; }
    std::span<const std::uint8_t> bytes() const {
        return {reinterpret_cast<const std::uint8_t*>(body_.data()), body_.size()};
    }

    // `co_await *request` in a timed routine. The predicate lives in the awaiter, inside the
    // coroutine frame, so a wait allocates nothing.
    struct Awaiter {
        const HttpRequest* request;
        bool await_ready() const noexcept { return request->isDone(); }
        void await_suspend(Routine::Handle h) const noexcept {
            WaitRequest& w = h.promise().wait;
            w = WaitRequest{WaitRequest::Kind::Until};
            w.predicate = request;
            w.test = [](const void* r) { return static_cast<const HttpRequest*>(r)->isDone(); };
        }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const noexcept { return Awaiter{this}; }

private:
    friend class Http;

    std::string url_;
    std::string body_;
    std::string error_;
    long status_ = 0;
    bool done_ = false;
};

// The HTTP service. Components reach it as engine().GetSystem<Http>().
class Http : public EngineSystem {
public:
    // Starts a GET at once. The request is shared: the service keeps it until it finishes,
    // and a request nobody else holds any more is abandoned.
    std::shared_ptr<HttpRequest> Get(std::string url, const HttpLimits& limits = {}) {
        return Start(std::move(url), limits);
    }

protected:
    virtual std::shared_ptr<HttpRequest> Start(std::string url, const HttpLimits& limits) = 0;

    // For implementations: the request is over, with an answer or with an error text.
    static void Finish(HttpRequest& request, long status, std::string body, std::string error);
};

}  // namespace platform
