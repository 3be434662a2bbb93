// The real kelkka-scores, run as a child process on a free loopback port with SQLite in a
// folder of the test's, signing with the secret in `secretFile`. Rate limits are off unless
// `settings` sets them (flag, value, flag, value, ...).
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace online::test {

class ScoresProcess {
public:
    ScoresProcess(const std::filesystem::path& dir, const std::filesystem::path& secretFile,
                  const std::vector<std::string>& settings = {});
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
