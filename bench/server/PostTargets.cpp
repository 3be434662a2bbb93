// Prints signed post requests, one target a line, for wrk to replay: distinct riders on
// every course of the default crew, at times no course refuses. The secret is read from a
// file, never from arguments.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "online/protocol/Requests.h"
#include "online/protocol/TimeText.h"

constexpr int COURSES = 3;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: bench_post_targets SECRET_FILE COUNT\n";
        return 2;
    }
    std::ifstream file(argv[1]);
    std::string secret;
    std::getline(file, secret);
    if (secret.empty()) {
        std::cerr << "bench_post_targets: no secret in " << argv[1] << '\n';
        return 1;
    }
    const long count = std::stol(argv[2]);
    for (long i = 0; i < count; ++i) {
        const online::protocol::PostScore post{
            "Rider " + std::to_string(i),
            online::protocol::FormatTimeText(40.0f + static_cast<float>(i % 9000) / 100.0f),
            online::protocol::LevelName(static_cast<int>(i % COURSES)),
            std::string(online::protocol::DEFAULT_CREW)};
        std::cout << online::protocol::PostScoreTarget(post, secret) << '\n';
    }
    return 0;
}
