#include "server/ScoreStore.h"

#include "server/PostgresStore.h"
#include "server/SqliteStore.h"

namespace scores {

std::unique_ptr<ScoreStore> OpenScoreStore(const std::string& url, unsigned connections,
                                           bool durableCommits) {
    constexpr std::string_view SQLITE = "sqlite:";
    if (url.rfind(SQLITE, 0) == 0) {
        return std::make_unique<SqliteStore>(url.substr(SQLITE.size()), connections,
                                             durableCommits);
    }
    return std::make_unique<PostgresStore>(url, connections);
}

std::string RedactedUrl(const std::string& url) {
    // postgresql://user:password@host/... -> postgresql://user:***@host/...
    const std::size_t scheme = url.find("://");
    if (scheme == std::string::npos) return url;
    const std::size_t at = url.find('@', scheme + 3);
    const std::size_t colon = url.find(':', scheme + 3);
    std::string redacted = url;
    if (at != std::string::npos && colon != std::string::npos && colon < at) {
        redacted.replace(colon + 1, at - colon - 1, "***");
    }
    // A password given as a query parameter.
    const std::size_t password = redacted.find("password=");
    if (password != std::string::npos) {
        const std::size_t end = redacted.find('&', password);
        redacted.replace(password + 9,
                         end == std::string::npos ? std::string::npos : end - password - 9, "***");
    }
    return redacted;
}

}  // namespace scores
