/*
 * Starts the score server as a child process and learns from its log where it listens. The
 * constructor returns once the port is known, the child has exited or the wait has run out; the
 * port stays 0 in the last two cases. The log file is the only channel back from the child.
 */
#include "ScoresProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>
#include <vector>

namespace online::test {

ScoresProcess::ScoresProcess(const std::filesystem::path& dir,
                             const std::filesystem::path& secretFile,
                             const std::vector<std::string>& settings)
    : log_(dir / "kelkka-scores.log") {
    std::vector<std::string> args{KELKKA_SCORES_BINARY,
                                  "--listen",
                                  "127.0.0.1:0",
                                  "--db",
                                  "sqlite:" + (dir / "scores.sqlite").string(),
                                  "--secret-file",
                                  secretFile.string(),
                                  "--threads",
                                  "1",
                                  "--post-rate",
                                  "0",
                                  "--create-rate",
                                  "0",
                                  "--access-log",
                                  "off"};
    // Settings are taken in pairs: a known flag such as --post-rate has its value replaced, and an
    // unknown one is appended with its value. A last flag without a value is ignored.
    for (std::size_t i = 0; i + 1 < settings.size(); i += 2) {
        auto flag = std::find(args.begin(), args.end(), settings[i]);
        if (flag == args.end()) {
            args.insert(args.end(), {settings[i], settings[i + 1]});
        } else {
            *(flag + 1) = settings[i + 1];
        }
    }
    pid_ = fork();
    if (pid_ == 0) {
        const int out = open(log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, 1);
        dup2(out, 2);
        // The pointers refer into the strings of `args`, which must stay unchanged until execv;
        // execv needs the closing null.
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only if execv failed. _exit ends the child without running the exit handlers it
        // inherited from the test program.
        _exit(127);
    }
    const std::regex listening("listening on 127\\.0\\.0\\.1:([0-9]+)");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        std::smatch match;
        const std::string text = Log();
        if (std::regex_search(text, match, listening)) {
            port_ = static_cast<unsigned short>(std::stoi(match[1]));
            return;
        }
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            // The child has been reaped here, so its id is forgotten and the destructor neither
            // signals nor waits for it.
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

ScoresProcess::~ScoresProcess() {
    // Also covers a failed fork: kill with -1 would signal every process this user may signal.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

std::string ScoresProcess::BaseUrl() const {
    return port_ == 0 ? "" : "http://127.0.0.1:" + std::to_string(port_);
}

std::string ScoresProcess::Log() const {
    std::ifstream file(log_);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace online::test
