// kelkka-scores: the score server of Kelkka's crew leaderboards.
#include <malloc.h>

#include <cstdlib>
#include <iostream>

#include "server/Secret.h"
#include "server/Server.h"
#include "server/ServerConfig.h"

int main(int argc, char** argv) {
    using namespace scores;
    // glibc gives freed memory back after nearly every statement of the writer (madvise,
    // then page faults to take it again): keep it instead.
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_TOP_PAD, 16 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    const ConfigResult parsed =
        ParseConfig(std::vector<std::string>(argv + 1, argv + argc), [](const std::string& name) {
            const char* value = std::getenv(name.c_str());
            return value ? std::optional<std::string>(value) : std::nullopt;
        });
    if (parsed.helpShown) {
        std::cout << UsageText();
        return 0;
    }
    if (!parsed.config) {
        std::cerr << "kelkka-scores: " << parsed.error << "\n\n" << UsageText();
        return 2;
    }
    const ServerConfig& config = *parsed.config;
    try {
        if (config.rebuildBoards) {
            OpenScoreStore(config.database, 1, config.durableCommits)->RebuildBoards();
            std::cerr << "kelkka-scores: boards rebuilt from the post log\n";
            return 0;
        }
        Server server(config, LoadSecret(config));
        std::cerr << "kelkka-scores: listening on " << config.listenAddress << ':' << server.Port()
                  << " with " << RedactedUrl(config.database) << std::endl;
        server.Run();
    } catch (const std::exception& error) {
        std::cerr << "kelkka-scores: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
