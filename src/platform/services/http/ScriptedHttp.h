// An HTTP service for tests that answers from a script instead of the network. Every GET is
// recorded; the handler answers it, or leaves it open for the test to answer later. Answers
// arrive at the next Render, as a real server's would: never inside the call that sent the
// request.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/http/Http.h"

namespace platform {

class ScriptedHttp : public Http {
public:
    struct Reply {
        long status = 200;
        std::string body;
        std::string error;  // non-empty: the request fails with this text

        static Reply Ok(std::string body) { return {200, std::move(body), ""}; }
        static Reply Failure(std::string error) { return {0, "", std::move(error)}; }
    };
    // Answers a URL, or nullopt to leave the request open.
    using Handler = std::function<std::optional<Reply>(const std::string& url)>;

    void SetHandler(Handler handler) { handler_ = std::move(handler); }
    // Every request sent, in order.
    const std::vector<std::shared_ptr<HttpRequest>>& requests() const { return requests_; }
    // Answers an open request (by its place in requests()) at the next Render.
    void Answer(std::size_t index, Reply reply);

    void Render(Engine& engine) override;

protected:
    std::shared_ptr<HttpRequest> Start(std::string url, const HttpLimits& limits) override;

private:
    struct Pending {
        std::shared_ptr<HttpRequest> request;
        std::optional<Reply> reply;
    };
    Handler handler_;
    std::vector<std::shared_ptr<HttpRequest>> requests_;
    std::vector<Pending> pending_;
};

}  // namespace platform
