// The HTTP service on libcurl's multi interface: transfers advance without blocking, and
// finished ones are collected once per frame after the frame's updates (the engine's Render
// step), so a timed routine waiting on a request resumes in a later frame.
//
// Every transfer verifies TLS certificates and host names, speaks only HTTP and HTTPS,
// follows at most three redirects (never from HTTPS down to HTTP), and keeps to its
// HttpLimits. The error texts are libcurl's own, "HTTP status N" for an answer outside 2xx,
// or "the answer is larger than N bytes".
#pragma once

#include <memory>
#include <vector>

#include "platform/services/http/Http.h"

namespace platform {

class CurlHttp : public Http {
public:
    CurlHttp();
    ~CurlHttp() override;  // ends what is still running; waiting routines see it as failed
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    void Render(Engine& engine) override;
    // Advances every transfer and finishes those that are over. Render calls it; tests
    // without an engine call it themselves.
    void Poll();
    // Transfers still running.
    std::size_t InFlight() const { return transfers_.size(); }

protected:
    std::shared_ptr<HttpRequest> Start(std::string url, const HttpLimits& limits) override;

private:
    struct Transfer;
    void Collect();
    void Drop(std::size_t index, std::string error);

    void* multi_;  // CURLM*, kept out of this header
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace platform
