/*
 * Gathers what a signed request needs, in steps that can each end the load: the engine's HTTP
 * service, then the two settings, then the secret file. A failed step fills the caller's error and
 * returns nullopt, so a returned server has a non-null http and a non-empty secret.
 */
#include "online/ScoreServer.h"

#include <fstream>
#include <sstream>

#include "platform/core/Paths.h"
#include "platform/services/settings/Settings.h"

namespace online {
namespace {

constexpr const char* SERVER_URL = "online.server_url";
constexpr const char* SECRET_FILE = "online.secret_file";

}  // namespace

std::optional<ScoreServer> LoadScoreServer(const platform::Engine& engine, std::string& error) {
    ScoreServer server;
    server.http = engine.GetSystem<platform::Http>();
    if (server.http == nullptr) {
        error = "the engine has no HTTP service";
        return std::nullopt;
    }
    std::filesystem::path file;
    try {
        const platform::Settings& settings = platform::Settings::Game();
        server.baseUrl = settings.GetString(SERVER_URL);
        file = settings.GetString(SECRET_FILE);
    } catch (const platform::SettingsError& e) {
        error = e.what();
        return std::nullopt;
    }
    if (file.is_relative()) file = platform::PlayerDataDir() / file;
    const std::string missing =
        std::string("no hash secret in ") + file.string() + " (setting " + SECRET_FILE + ")";
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = missing;
        return std::nullopt;
    }
    std::ostringstream contents;
    // For an empty file this insertion only sets the stream's failbit and leaves the contents
    // empty. That file, like one holding nothing but line breaks, is caught by the empty check
    // below.
    contents << in.rdbuf();
    server.secret = contents.str();
    // The same reading as kelkka-scores: trailing line breaks are not part of the secret.
    while (!server.secret.empty() &&
           (server.secret.back() == '\n' || server.secret.back() == '\r')) {
        server.secret.pop_back();
    }
    if (server.secret.empty()) {
        error = missing;
        return std::nullopt;
    }
    return server;
}

}  // namespace online
