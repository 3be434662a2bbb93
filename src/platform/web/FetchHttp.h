// The HTTP service in the browser, on emscripten's fetch (the browser's own requests, so
// the page's origin rules, TLS and redirects are the browser's). The browser answers
// between frames; finished requests are handed over once per frame in the engine's Render
// step, so a timed routine waiting on one resumes in a later frame, as on the desktop.
//
// The whole exchange keeps to HttpLimits' total time and answer size (the browser has no
// separate connection time-out). Error texts: "HTTP status N" for an answer outside 2xx,
// "the answer is larger than N bytes", or the browser's status text.
#pragma once

#include <memory>
#include <vector>

#include "platform/services/http/Http.h"

namespace platform {

class FetchHttp : public Http {
public:
    FetchHttp();
    ~FetchHttp() override;  // ends what is still running; waiting routines see it as failed
    FetchHttp(const FetchHttp&) = delete;
    FetchHttp& operator=(const FetchHttp&) = delete;

    void Render(Engine& engine) override;
    // Finishes the requests the browser has answered and drops abandoned ones.
    void Poll();

protected:
    std::shared_ptr<HttpRequest> Start(std::string url, const HttpLimits& limits) override;

private:
    struct Transfer;
    void Drop(std::size_t index, std::string error);

    std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace platform
