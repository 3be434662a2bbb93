// One table lists every setting with its flag, so flags, environment variables and the
// usage text cannot drift apart.
#include "server/ServerConfig.h"

#include <cctype>
#include <charconv>
#include <sstream>

#include "server/Courses.h"

namespace scores {
namespace {

struct Setting {
    const char* flag;  // without "--"
    const char* argument;
    const char* help;
    bool isSwitch;  // takes no value
    std::function<bool(ServerConfig&, const std::string&)> apply;
};

bool ParseUnsigned(const std::string& text, std::size_t& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc{} && end == text.data() + text.size() && !text.empty();
}

bool ParseNonNegative(const std::string& text, double& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc{} && end == text.data() + text.size() && !text.empty() && out >= 0;
}

bool ParseListen(ServerConfig& config, const std::string& text) {
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos) return false;
    std::string address = text.substr(0, colon);
    if (address.size() >= 2 && address.front() == '[' && address.back() == ']') {
        address = address.substr(1, address.size() - 2);
    }
    std::size_t port = 0;
    if (address.empty() || !ParseUnsigned(text.substr(colon + 1), port) || port > 65535) {
        return false;
    }
    config.listenAddress = address;
    config.listenPort = static_cast<unsigned short>(port);
    return true;
}

// "levelcrewtf0=35,levelcrewtf1=40"; only courses that exist.
bool ParseFastestTimes(ServerConfig& config, const std::string& text) {
    std::istringstream items(text);
    for (std::string item; std::getline(items, item, ',');) {
        const std::size_t eq = item.find('=');
        double seconds = 0;
        if (eq == std::string::npos || !Courses().FastestTime(item.substr(0, eq)) ||
            !ParseNonNegative(item.substr(eq + 1), seconds)) {
            return false;
        }
        config.fastestTimes[item.substr(0, eq)] = static_cast<float>(seconds);
    }
    return true;
}

template <typename Field>
std::function<bool(ServerConfig&, const std::string&)> CountInto(Field ServerConfig::*field,
                                                                 std::size_t minimum) {
    return [field, minimum](ServerConfig& config, const std::string& text) {
        std::size_t value = 0;
        if (!ParseUnsigned(text, value) || value < minimum) return false;
        config.*field = static_cast<Field>(value);
        return true;
    };
}

std::function<bool(ServerConfig&, const std::string&)> NumberInto(double ServerConfig::*field,
                                                                  bool positive) {
    return [field, positive](ServerConfig& config, const std::string& text) {
        double value = 0;
        if (!ParseNonNegative(text, value) || (positive && value == 0)) return false;
        config.*field = value;
        return true;
    };
}

const std::vector<Setting>& Settings() {
    static const std::vector<Setting> settings{
        {"listen", "ADDR:PORT", "address and port to listen on (port 0: any free port)", false,
         ParseListen},
        {"db", "URL", "sqlite:FILE or postgresql://...", false,
         [](ServerConfig& c, const std::string& v) {
             if (v.rfind("sqlite:", 0) != 0 && v.rfind("postgresql://", 0) != 0 &&
                 v.rfind("postgres://", 0) != 0) {
                 return false;
             }
             c.database = v;
             return true;
         }},
        {"secret-file", "FILE", "file holding the hash secret (or set KELKKA_SCORES_SECRET)", false,
         [](ServerConfig& c, const std::string& v) {
             c.secretFile = v;
             return !v.empty();
         }},
        {"threads", "N", "event loops, one per thread (default: one per core)", false,
         CountInto(&ServerConfig::threads, 0)},
        {"db-connections", "N", "database connections per process", false,
         CountInto(&ServerConfig::databaseConnections, 1)},
        {"max-connections", "N", "open client connections at most", false,
         CountInto(&ServerConfig::maxConnections, 1)},
        {"max-connections-per-client", "N",
         "open connections from one address (an IPv6 /64) at most (0: no limit)", false,
         CountInto(&ServerConfig::maxConnectionsPerClient, 0)},
        {"post-rate", "PER_MINUTE", "score posts per address and rider name (0: no limit)", false,
         NumberInto(&ServerConfig::postsPerMinute, false)},
        {"post-burst", "N", "score posts an address and rider name may make at once", false,
         NumberInto(&ServerConfig::postBurst, true)},
        {"post-ceiling", "PER_MINUTE", "score posts per address, all riders (0: no limit)", false,
         NumberInto(&ServerConfig::postCeilingPerMinute, false)},
        {"post-ceiling-burst", "N", "score posts an address may make at once", false,
         NumberInto(&ServerConfig::postCeilingBurst, true)},
        {"create-rate", "PER_MINUTE", "crew creations per client address (0: no limit)", false,
         NumberInto(&ServerConfig::createsPerMinute, false)},
        {"create-burst", "N", "crew creations a client may make at once", false,
         NumberInto(&ServerConfig::createBurst, true)},
        {"creates-per-hour", "N", "crew creations per hour from all clients (0: no limit)", false,
         NumberInto(&ServerConfig::createsPerHourOverall, false)},
        {"repeat-window", "SECONDS", "an identical post within this is answered, not logged",
         false, NumberInto(&ServerConfig::repeatWindowSeconds, false)},
        {"db-timeout", "SECONDS", "an answer waiting longer on the database is 503", false,
         NumberInto(&ServerConfig::databaseTimeoutSeconds, true)},
        {"fastest-time", "LEVEL=SECONDS,...",
         "fastest plausible time per level (default: its length at 100 m/s)", false,
         ParseFastestTimes},
        {"read-timeout", "SECONDS", "time to send a whole request or read a response", false,
         NumberInto(&ServerConfig::readTimeoutSeconds, true)},
        {"idle-timeout", "SECONDS", "time a kept-alive connection may wait for a request", false,
         NumberInto(&ServerConfig::idleTimeoutSeconds, true)},
        {"max-header-bytes", "N", "request line and headers at most", false,
         CountInto(&ServerConfig::maxHeaderBytes, 256)},
        {"access-log", "FILE|-|off", "where the access log goes (- is stdout)", false,
         [](ServerConfig& c, const std::string& v) {
             c.accessLog = v;
             return !v.empty();
         }},
        {"sqlite-sync", "full|normal",
         "full: every answered post survives a power cut; normal: a process crash", false,
         [](ServerConfig& c, const std::string& v) {
             if (v != "full" && v != "normal") return false;
             c.durableCommits = v == "full";
             return true;
         }},
        {"trusted-proxy", "ADDR", "take the client address from X-Forwarded-For behind it", false,
         [](ServerConfig& c, const std::string& v) {
             c.trustedProxy = v;
             return true;
         }},
        {"replay-rate", "PER_MINUTE", "replay uploads per address and rider name (0: no limit)",
         false, NumberInto(&ServerConfig::replaysPerMinute, false)},
        {"replay-burst", "N", "replay uploads an address and rider name may make at once", false,
         NumberInto(&ServerConfig::replayBurst, true)},
        {"replay-read-rate", "PER_MINUTE",
         "replay downloads and boards with replays per address (0: no limit)", false,
         NumberInto(&ServerConfig::replayReadsPerMinute, false)},
        {"replay-read-burst", "N", "replay downloads an address may make at once", false,
         NumberInto(&ServerConfig::replayReadBurst, true)},
        {"verifier-games", "FILE,...",
         "game binaries that re-run uploaded replays, one per build (none: all unverifiable)",
         false,
         [](ServerConfig& c, const std::string& v) {
             c.verifierGames.clear();
             std::istringstream items(v);
             for (std::string item; std::getline(items, item, ',');) {
                 if (item.empty()) return false;
                 c.verifierGames.push_back(item);
             }
             return true;
         }},
        {"verifiers", "N", "worker processes re-running replays at once", false,
         CountInto(&ServerConfig::verifiers, 1)},
        {"verify-cpu", "SECONDS", "CPU time one re-run may take", false,
         NumberInto(&ServerConfig::verifyCpuSeconds, true)},
        {"verify-wall", "SECONDS", "a re-run still going after this is killed", false,
         NumberInto(&ServerConfig::verifyWallSeconds, true)},
        {"verify-memory", "MEGABYTES", "address space one re-run may take", false,
         CountInto(&ServerConfig::verifyMemoryMegabytes, 16)},
        {"verify-scratch", "DIR", "where each re-run gets a folder of its own", false,
         [](ServerConfig& c, const std::string& v) {
             c.verifyScratch = v;
             return !v.empty();
         }},
        {"verified-only", "", "boards list only rows whose replay re-ran to the posted time",
         true,
         [](ServerConfig& c, const std::string&) {
             c.verifiedOnly = true;
             return true;
         }},
        {"play-dir", "DIR", "serve the game's web page from DIR at /play/", false,
         [](ServerConfig& c, const std::string& v) {
             c.playDir = v;
             return !v.empty();
         }},
        {"play-secret", "",
         "give the page at /play/ the hash secret, as the desktop game ships it (pair with "
         "--verified-only)",
         true,
         [](ServerConfig& c, const std::string&) {
             c.playSecret = true;
             return true;
         }},
        {"rebuild-boards", "", "rebuild every board from the post log, then exit", true,
         [](ServerConfig& c, const std::string&) {
             c.rebuildBoards = true;
             return true;
         }},
    };
    return settings;
}

std::string EnvName(const char* flag) {
    std::string name = "KELKKA_SCORES_";
    for (const char* c = flag; *c != '\0'; ++c) {
        name += *c == '-' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
    }
    return name;
}

std::string Invalid(const Setting& setting, const std::string& value, const std::string& from) {
    return "invalid " + from + " value \"" + value + "\" (expected " + setting.argument + ")";
}

}  // namespace

std::string UsageText() {
    std::ostringstream text;
    text << "usage: kelkka-scores --listen ADDR:PORT --db sqlite:FILE|postgresql://... "
            "--secret-file FILE [--threads N] [options]\n\n";
    for (const Setting& s : Settings()) {
        std::string left = std::string("--") + s.flag + (s.isSwitch ? "" : " ") + s.argument;
        text << "  " << left << std::string(left.size() < 30 ? 30 - left.size() : 1, ' ') << s.help
             << "  [" << EnvName(s.flag) << "]\n";
    }
    text << "\nThe hash secret is never taken from the command line.\n";
    return text.str();
}

ConfigResult ParseConfig(const std::vector<std::string>& args, const EnvLookup& env) {
    ServerConfig config;
    for (const Setting& s : Settings()) {
        if (std::optional<std::string> value = env(EnvName(s.flag))) {
            if (s.isSwitch) {
                if (*value == "1") s.apply(config, *value);
            } else if (!s.apply(config, *value)) {
                return {std::nullopt, Invalid(s, *value, EnvName(s.flag))};
            }
        }
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            return {std::nullopt, "", true};
        }
        if (arg == "--secret" || arg.rfind("--secret=", 0) == 0) {
            return {std::nullopt,
                    "the secret is never taken from the command line, where every user can read "
                    "it; use --secret-file FILE or KELKKA_SCORES_SECRET"};
        }
        std::string name = arg.rfind("--", 0) == 0 ? arg.substr(2) : "";
        std::optional<std::string> inlineValue;
        if (const std::size_t eq = name.find('='); eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name.resize(eq);
        }
        const Setting* setting = nullptr;
        for (const Setting& s : Settings()) {
            if (name == s.flag) setting = &s;
        }
        if (setting == nullptr) {
            return {std::nullopt, "unknown argument \"" + arg + "\""};
        }
        std::string value;
        if (!setting->isSwitch) {
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < args.size()) {
                value = args[++i];
            } else {
                return {std::nullopt, "--" + name + " needs a value"};
            }
        }
        if (!setting->apply(config, value)) {
            return {std::nullopt, Invalid(*setting, value, "--" + name)};
        }
    }
    if (config.playSecret && config.playDir.empty()) {
        return {std::nullopt, "--play-secret gives the secret to the page of --play-dir, which is not set"};
    }
    return {config, ""};
}

}  // namespace scores
