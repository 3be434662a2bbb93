/*
 * Plays an HTTP service from prepared replies. Start records each request in requests_ for good
 * and queues it in pending_ with the handler's reply, if it gives one; Answer fills in a missing
 * reply, and Render finishes and removes the entries that have one.
 */
#include "platform/services/http/ScriptedHttp.h"

#include <algorithm>
#include <stdexcept>

namespace platform {

std::shared_ptr<HttpRequest> ScriptedHttp::Start(std::string url, const HttpLimits& /*limits*/) {
    auto request = std::make_shared<HttpRequest>(std::move(url));
    requests_.push_back(request);
    pending_.push_back({request, handler_ ? handler_(request->url()) : std::nullopt});
    return request;
}

void ScriptedHttp::Answer(std::size_t index, Reply reply) {
    // Matched by request, not position: once request 0 has finished, request 1 sits at
    // pending_[0]. An index past the end matches nothing and throws.
    const auto it = std::find_if(pending_.begin(), pending_.end(), [&](const Pending& p) {
        return index < requests_.size() && p.request == requests_[index];
    });
    if (it == pending_.end())
        throw std::logic_error("ScriptedHttp: no open request " + std::to_string(index));
    it->reply = std::move(reply);
}

void ScriptedHttp::Render(Engine& /*engine*/) {
    std::erase_if(pending_, [](Pending& p) {
        if (!p.reply) return false;
        Reply& r = *p.reply;
        // As from the real service: an answer outside 2xx is a failure.
        if (r.error.empty() && (r.status < 200 || r.status > 299)) {
            r.error = "HTTP status " + std::to_string(r.status);
        }
        Finish(*p.request, r.status, std::move(r.body), std::move(r.error));
        return true;
    });
}

}  // namespace platform
