// The real kelkka-scores, run as a child process on a free loopback port with SQLite in a
// folder of the test's, signing with the secret in `secretFile`.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace online::test {

class ScoresProcess {
public:
    // Port 0: any free one.
    ScoresProcess(const std::filesystem::path& dir, const std::filesystem::path& secretFile,
                  unsigned short port = 0);
    ~ScoresProcess();  // SIGTERM, then waits
    ScoresProcess(const ScoresProcess&) = delete;
    ScoresProcess& operator=(const ScoresProcess&) = delete;

    // Empty when the server did not come up (the reason is in Log()).
    std::string BaseUrl() const;
    std::string Log() const;

private:
    pid_t pid_ = -1;
    unsigned short port_ = 0;
    std::filesystem::path log_;
};

}  // namespace online::test
