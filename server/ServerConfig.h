// The settings of kelkka-scores, read from flags and from KELKKA_SCORES_* environment
// variables (a flag wins over its variable).
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace scores {

struct ServerConfig {
    std::string listenAddress = "127.0.0.1";
    unsigned short listenPort = 8080;
    std::string database = "sqlite:kelkka-scores.sqlite";
    std::string secretFile;
    unsigned threads = 0;  // 0: one per core
    unsigned databaseConnections = 8;
    std::size_t maxConnections = 10000;
    std::size_t maxConnectionsPerClient = 256;  // 0: no limit; never applied to the proxy
    double postsPerMinute = 10;  // per client address and rider name; 0 turns the limit off
    double postBurst = 5;
    double postCeilingPerMinute = 600;  // per client address, all its riders together
    double postCeilingBurst = 200;
    double createsPerMinute = 6;  // per client address
    double createBurst = 3;
    double createsPerHourOverall = 300;  // all addresses together
    double repeatWindowSeconds = 600;    // an identical post within this is not logged again
    double databaseTimeoutSeconds = 2;   // an answer waiting longer on the database is 503
    std::map<std::string, float> fastestTimes;  // per level name, over the defaults
    double readTimeoutSeconds = 10;
    double idleTimeoutSeconds = 60;
    std::size_t maxHeaderBytes = 8192;
    std::string accessLog = "-";  // a file, "-" for stdout, "off"
    bool durableCommits = true;   // SQLite: synchronous=FULL rather than NORMAL
    std::string trustedProxy;     // the client address comes from X-Forwarded-For behind it
    bool rebuildBoards = false;
    // Replays: uploads per address and rider name, downloads (and boards with replays) per
    // address.
    double replaysPerMinute = 10;
    double replayBurst = 5;
    double replayReadsPerMinute = 60;
    double replayReadBurst = 20;
    // The verifier: the game binaries it re-runs replays with (one per build it has), its
    // worker processes and their limits, and where their scratch folders go.
    std::vector<std::string> verifierGames;
    unsigned verifiers = 2;
    double verifyCpuSeconds = 10;
    double verifyWallSeconds = 20;
    std::size_t verifyMemoryMegabytes = 1024;
    std::string verifyScratch = "/tmp";
    bool verifiedOnly = false;  // boards list only rows whose replay is verified
    std::string playDir;  // the game's page served at /play/ (the browser build's play/)
    bool playSecret = false;  // the page gets the hash secret (PlayFiles::ShareSecret)
};

struct ConfigResult {
    std::optional<ServerConfig> config;
    std::string error;  // set when config is not
    bool helpShown = false;
};

// Looks up an environment variable; tests pass their own.
using EnvLookup = std::function<std::optional<std::string>(const std::string& name)>;

ConfigResult ParseConfig(const std::vector<std::string>& args, const EnvLookup& env);

std::string UsageText();

}  // namespace scores
