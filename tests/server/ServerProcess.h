// Runs kelkka-scores as a child process on a free loopback port, the way it runs for real.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace scores::testing {

class ServerProcess {
public:
    // Starts the server with `args` (plus --listen 127.0.0.1:0) and `env` added to the
    // environment, and waits until it listens. Fails the test if it does not.
    ServerProcess(const std::filesystem::path& workDir, std::vector<std::string> args,
                  std::map<std::string, std::string> env = {});
    ~ServerProcess();  // SIGKILL if still running
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    unsigned short Port() const { return port_; }
    bool Started() const { return port_ != 0; }
    void Signal(int signal);
    // Waits for the process to end; returns its exit status, or 128 + signal.
    int Wait();
    std::string Stderr() const;

private:
    pid_t pid_ = -1;
    unsigned short port_ = 0;
    std::filesystem::path stderrPath_;
};

// Runs kelkka-scores to completion (e.g. --rebuild-boards); returns exit status and stderr.
std::pair<int, std::string> RunServerCommand(const std::filesystem::path& workDir,
                                             std::vector<std::string> args,
                                             std::map<std::string, std::string> env = {});

}  // namespace scores::testing
