// Where the score server is and the secret that signs requests to it, from the settings:
// "online.server_url" (the base URL; the scripts lie under its "/fox/") and
// "online.secret_file" (the file holding the hash secret, shared with kelkka-scores'
// --secret-file; a relative path is taken from the player's data folder). Both can be
// overridden by environment (KELKKA_ONLINE_SERVER_URL, KELKKA_ONLINE_SECRET_FILE).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/services/http/Http.h"

namespace online {

struct ScoreServer {
    std::string baseUrl;
    std::string secret;
    platform::Http* http = nullptr;  // the engine's

    // A GET of the base URL followed by a request target ("/fox/...?...").
    std::shared_ptr<platform::HttpRequest> Get(std::string_view target,
                                               const platform::HttpLimits& limits = {}) const {
        return http->Get(baseUrl + std::string(target), limits);
    }
};

// Read afresh on every call, so a changed secret file or setting takes effect at the next
// request. nullopt with `error` set when a setting is missing, the secret cannot be read or
// the engine has no HTTP service; the error names the setting and the file, never the secret.
std::optional<ScoreServer> LoadScoreServer(const platform::Engine& engine, std::string& error);

}  // namespace online
