/*
 * Turns a download from the score server into one crew ghost answer per request. Fetch drops
 * whatever was under way and starts a download; Poll, called over and over, carries the request
 * through two stages, held first in download_ and then in child_. A replay that already has poses
 * is answered at once; one without them is written to the scratch folder, ridden by a child
 * process and read back. Answer ends both the good and the failed paths, whereas Stop ends a
 * request without calling back.
 */
#include "app/DownloadedCrewGhost.h"

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "online/ReplayDownload.h"
#include "platform/core/Log.h"
#include "replay/ReplayFile.h"

extern char** environ;

namespace kelkka {

std::filesystem::path DownloadedCrewGhost::ThisProgram() {
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec);
}

DownloadedCrewGhost::DownloadedCrewGhost(std::filesystem::path program) : program_(std::move(program)) {}

DownloadedCrewGhost::~DownloadedCrewGhost() { Stop(); }

void DownloadedCrewGhost::Fetch(platform::Engine& engine, int course, Done done) {
    Stop();
    done_ = std::move(done);
    download_ = online::ReplayDownload::CrewBest(engine, course);
}

void DownloadedCrewGhost::Poll(platform::Engine& /*engine*/) {
    if (download_ && download_->isDone()) {
        // The request leaves download_ before any answer goes out, so a callback that calls Fetch
        // again keeps its new download. The local pointer holds the old one until its replay has
        // been used.
        const std::shared_ptr<online::ReplayDownload> download = std::move(download_);
        download_.reset();
        const replay::Replay* run = download->replay();
        if (!run) return Answer(std::nullopt, download->error());
        rider_ = run->header.rider;
        if (!run->poses.empty()) return Answer(CrewGhostAnswer{*run, rider_});
        StartRerun(*run);
        return;
    }
    if (child_ < 0) return;
    int status = 0;
    // WNOHANG gives 0 while the child still rides. A child ended by a signal fails WIFEXITED below
    // and counts as a failure.
    const pid_t done = ::waitpid(child_, &status, WNOHANG);
    if (done == 0) return;
    child_ = -1;
    if (done < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return Answer(std::nullopt, "its re-run did not come out as recorded");
    }
    try {
        // Read before Answer, which deletes the folder.
        replay::Replay ridden = replay::ReadReplayFile(folder_ / "ridden.krpl");
        Answer(CrewGhostAnswer{std::move(ridden), rider_});
    } catch (const replay::ReplayError& e) {
        Answer(std::nullopt, e.what());
    }
}

void DownloadedCrewGhost::StartRerun(const replay::Replay& run) {
    const std::filesystem::path& program = program_;
    std::error_code ec;
    folder_ = std::filesystem::temp_directory_path(ec) / ("kelkka-crew-ghost-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_, ec);
    if (program.empty() || ec) return Answer(std::nullopt, "no folder or program for its re-run");
    try {
        replay::WriteReplayFile(folder_ / "downloaded.krpl", run);
    } catch (const replay::ReplayError& e) {
        return Answer(std::nullopt, e.what());
    }
    const std::string in = (folder_ / "downloaded.krpl").string(), out = (folder_ / "ridden.krpl").string();
    std::vector<std::string> args = {program.string(), "--headless", "--replay", in, "--record", out};
    // These pointers lead into the strings of args, so args must not change until posix_spawn has
    // returned.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The re-run prints its summary; the game's console is not the place for it.
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (failed != 0) return Answer(std::nullopt, "its re-run did not start");
    child_ = pid;
}

void DownloadedCrewGhost::Answer(std::optional<CrewGhostAnswer> answer, const std::string& failure) {
    if (!answer) platform::LogWarning("crew ghost: none: " + failure);
    if (!folder_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
        folder_.clear();
    }
    // done_ is emptied before the call, so the callback runs once per Fetch at most and may itself
    // call Fetch.
    if (Done done = std::exchange(done_, nullptr)) done(std::move(answer));
}

void DownloadedCrewGhost::Stop() {
    download_.reset();
    // Waiting after the kill keeps the child from staying a zombie, and the folder goes only once
    // the child can no longer write there.
    if (child_ > 0) {
        ::kill(child_, SIGKILL);
        ::waitpid(child_, nullptr, 0);
        child_ = -1;
    }
    if (!folder_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
        folder_.clear();
    }
    done_ = nullptr;
}

}  // namespace kelkka
