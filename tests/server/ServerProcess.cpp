/*
 * Forks and execs the server binary with its output sent to files, then learns from the stderr
 * file which port it got. The constructor returns once the listening line shows, the child exits
 * or 15 seconds pass; port_ stays 0 unless the line was found. A pid_ above 0 means a child still
 * to be reaped, and reaping it before destruction sets pid_ to -1. RunServerCommand launches the
 * same way but waits for the process to end.
 */
#include "ServerProcess.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

namespace scores::testing {
namespace {

pid_t Spawn(const std::filesystem::path& stdoutPath, const std::filesystem::path& stderrPath,
            const std::vector<std::string>& args, const std::map<std::string, std::string>& env) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    const int out = open(stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(out, 1);
    dup2(err, 2);
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> argv;
    std::string binary = KELKKA_SCORES_BINARY;
    argv.push_back(binary.data());
    // execv wants mutable char pointers, so the arguments are copied into strings that stay alive
    // until the call.
    std::vector<std::string> copies = args;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(binary.c_str(), argv.data());
    // Reached only if execv fails; _exit skips the exit handlers and stdio buffers the child
    // inherited from the test program.
    _exit(127);
}

// A process ended by SIGKILL, signal 9, reads as 137.
int ExitStatus(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

ServerProcess::ServerProcess(const std::filesystem::path& workDir, std::vector<std::string> args,
                             std::map<std::string, std::string> env)
    : stderrPath_(workDir / "server.stderr") {
    // Port 0 lets the system pick a free port, so servers of parallel tests do not collide.
    args.insert(args.begin(), {"--listen", "127.0.0.1:0"});
    // A previous run's "listening on" line must not be mistaken for this one's.
    std::filesystem::remove(stderrPath_);
    pid_ = Spawn(workDir / "server.stdout", stderrPath_, args, env);
    const std::regex listening("listening on 127\\.0\\.0\\.1:([0-9]+)");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < deadline) {
        std::smatch match;
        const std::string text = Stderr();
        if (std::regex_search(text, match, listening)) {
            port_ = static_cast<unsigned short>(std::stoi(match[1]));
            return;
        }
        int status = 0;
        // Polls without blocking, so an early exit is reported at once rather than after the
        // deadline.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            ADD_FAILURE() << "kelkka-scores exited with " << ExitStatus(status) << ":\n" << text;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ADD_FAILURE() << "kelkka-scores did not start listening:\n" << Stderr();
}

ServerProcess::~ServerProcess() {
    // The check matters because kill with pid -1 would signal every process this user may signal.
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

void ServerProcess::Signal(int signal) {
    if (pid_ > 0) kill(pid_, signal);
}

int ServerProcess::Wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return ExitStatus(status);
}

std::string ServerProcess::Stderr() const { return ReadAll(stderrPath_); }

std::pair<int, std::string> RunServerCommand(const std::filesystem::path& workDir,
                                             std::vector<std::string> args,
                                             std::map<std::string, std::string> env) {
    const pid_t pid = Spawn(workDir / "command.stdout", workDir / "command.stderr", args, env);
    int status = 0;
    waitpid(pid, &status, 0);
    return {ExitStatus(status), ReadAll(workDir / "command.stderr")};
}

}  // namespace scores::testing
