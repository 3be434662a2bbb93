/*
 * Forks a child that isolates and limits itself and then becomes the program, while the parent
 * gathers its standard output through one pipe until end of file, the deadline or the output
 * bound. A second pipe brings back a number if a step before exec fails. The parent then kills the
 * process group, reaps the child and reads the second pipe, in that order, before it settles the
 * outcome.
 */
#include "server/SandboxedRun.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <algorithm>

namespace scores {
namespace {

// What the child tells the parent before exec, through a pipe closed on exec.
enum StartFailure : int { NO_NAMESPACE = 1, NO_LIMITS = 2, NO_FOLDER = 3, NO_EXEC = 4 };

// NO_EXEC, like a number not listed, falls to the default text.
const char* StartFailureText(int failure) {
    switch (failure) {
        case NO_NAMESPACE:
            return "no network namespace could be made";
        case NO_LIMITS:
            return "the limits could not be set";
        case NO_FOLDER:
            return "the folder could not be entered";
        default:
            return "the program could not be started";
    }
}

// Only async-signal-safe calls between fork and exec: the server has other threads.
[[noreturn]] void Child(pid_t parent, char* const* argv, char* const* envp, const char* folder,
                        int outFd, int reportFd, const rlimit* limits, const int* resources,
                        int count) {
    auto fail = [reportFd](int failure) {
        (void)!write(reportFd, &failure, sizeof failure);
        // Unlike exit(), _exit() runs no exit handlers and flushes no stdio buffers copied from
        // the server.
        _exit(127);
    };
    setpgid(0, 0);
    // A server killed outright takes its workers with it.
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) _exit(127);
    // A namespace of its own has only a loopback device, and that is down. Without
    // privileges, a user namespace makes the network namespace possible.
    if (unshare(CLONE_NEWNET) != 0 && unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0) {
        fail(NO_NAMESPACE);
    }
    for (int i = 0; i < count; ++i) {
        if (setrlimit(resources[i], &limits[i]) != 0) fail(NO_LIMITS);
    }
    if (chdir(folder) != 0) fail(NO_FOLDER);
    const int nothing = open("/dev/null", O_RDWR);
    // dup2 leaves the copies without close-on-exec, so 0, 1 and 2 survive the exec although the
    // pipe itself was opened with O_CLOEXEC.
    if (nothing < 0 || dup2(nothing, 0) < 0 || dup2(outFd, 1) < 0 || dup2(nothing, 2) < 0) {
        fail(NO_EXEC);
    }
    // Keep only the standard three and the report pipe (closed on exec).
    for (int fd = 3; fd < 1024; ++fd) {
        if (fd != reportFd) close(fd);
    }
    execve(argv[0], argv, envp);
    // execve returns only when it has failed.
    fail(NO_EXEC);
    _exit(127);
}

}  // namespace

SandboxOutcome RunSandboxed(const std::vector<std::string>& args,
                            const std::filesystem::path& folder, const SandboxLimits& limits) {
    SandboxOutcome outcome;
    const std::string folderText = folder.string();
    std::vector<std::string> env{"HOME=" + folderText, "TMPDIR=" + folderText,
                                 "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                                 "ALSOFT_DRIVERS=null", "PATH=/usr/bin:/bin"};
    // The pointer arrays are built before the fork because the child may not allocate; they point
    // into args and env, which must stay unchanged until then.
    std::vector<char*> argv, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    const rlim_t cpu = static_cast<rlim_t>(std::ceil(limits.cpuSeconds));
    // The soft CPU limit sends SIGXCPU and the hard one, a second later, SIGKILL: 2.5 seconds
    // become 3 and 4. The rows pair by position with the resources below.
    const rlimit rlimits[] = {{cpu, cpu + 1},
                              {limits.memoryBytes, limits.memoryBytes},
                              {limits.fileBytes, limits.fileBytes},
                              {0, 0},
                              {256, 256}};
    const int resources[] = {RLIMIT_CPU, RLIMIT_AS, RLIMIT_FSIZE, RLIMIT_CORE, RLIMIT_NOFILE};

    int out[2], report[2];
    if (pipe2(out, O_CLOEXEC) != 0) {
        outcome.error = std::strerror(errno);
        return outcome;
    }
    if (pipe2(report, O_CLOEXEC) != 0) {
        outcome.error = std::strerror(errno);
        close(out[0]);
        close(out[1]);
        return outcome;
    }
    // Read before the fork: if the server dies before the child asks for its death signal,
    // getppid() no longer matches and the child quits.
    const pid_t server = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        Child(server, argv.data(), envp.data(), folderText.c_str(), out[1], report[1], rlimits,
              resources, static_cast<int>(std::size(resources)));
    }
    // The parent must drop its write ends, or the reads below would never see end of file.
    close(out[1]);
    close(report[1]);
    if (pid < 0) {
        outcome.error = std::strerror(errno);
        close(out[0]);
        close(report[0]);
        return outcome;
    }
    setpgid(pid, pid);  // also here, so the kill below cannot miss it

    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(limits.wallSeconds));
    bool open = true;
    while (open) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // Less than a full millisecond left counts as zero and ends the run.
        if (left.count() <= 0) {
            outcome.end = SandboxOutcome::End::TimedOut;
            break;
        }
        pollfd fd{out[0], POLLIN, 0};
        // Waits at most a second at a time; a wait without data goes round again and checks the
        // deadline.
        const int ready = poll(&fd, 1, static_cast<int>(std::min<long long>(left.count(), 1000)));
        if (ready < 0 && errno != EINTR) break;
        if (ready <= 0) continue;
        char buffer[4096];
        const ssize_t got = read(out[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        // End of file comes once no process holds the write end, so a descendant that keeps
        // standard output open holds this loop until the deadline.
        if (got <= 0) {
            open = false;
        } else if (outcome.output.size() + static_cast<std::size_t>(got) > limits.outputBytes) {
            // The chunk that would pass the bound is dropped whole: with 65,000 bytes kept and a
            // bound of 65,536, a read of 600 ends the run and leaves 65,000.
            outcome.end = SandboxOutcome::End::TooMuchOutput;
            break;
        } else {
            outcome.output.append(buffer, static_cast<std::size_t>(got));
        }
    }
    close(out[0]);
    // Its standard output closed: it is ending. Give it until the deadline to go. It is
    // reaped only after its group is killed, so the group's id cannot have been reused.
    while (outcome.end == SandboxOutcome::End::NotStarted) {
        // Zeroed, because WNOHANG also returns 0 when the child is still running; si_pid tells the
        // cases apart.
        siginfo_t info{};
        if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
            info.si_pid == pid) {
            break;
        }
        if (Clock::now() >= deadline) {
            outcome.end = SandboxOutcome::End::TimedOut;
            break;
        }
        usleep(2000);
    }
    // The negative id addresses the whole group, so descendants still in it go too. A child that
    // has already exited keeps its own status.
    kill(-pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    int failure = 0;
    // The child is gone, so this cannot wait on it: four bytes mean a failed start, end of file
    // that exec closed the pipe. A reported failure overrides a timeout.
    if (read(report[0], &failure, sizeof failure) == sizeof failure) {
        close(report[0]);
        outcome.end = SandboxOutcome::End::NotStarted;
        outcome.error = StartFailureText(failure);
        return outcome;
    }
    close(report[0]);
    // Up to here NotStarted has meant "no verdict yet"; a timeout or excess output stands, and its
    // code stays 0.
    if (outcome.end != SandboxOutcome::End::NotStarted) return outcome;
    if (WIFEXITED(status)) {
        outcome.end = SandboxOutcome::End::Exited;
        outcome.code = WEXITSTATUS(status);
    } else {
        outcome.end = SandboxOutcome::End::Signalled;
        outcome.code = WTERMSIG(status);
    }
    return outcome;
}

}  // namespace scores
