#include "RecordedRun.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "online/protocol/ReplayText.h"
#include "online/protocol/TimeText.h"
#include "replay/ReplayFile.h"

namespace scores::testing {
namespace {

// Collects only what the command prints to stdout; a pipe that cannot be opened gives an empty
// string, and the exit status is not passed on.
std::string Output(const std::string& command) {
    std::string text;
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, got);
        pclose(pipe);
    }
    return text;
}

}  // namespace

std::filesystem::path GameBinary() { return KELKKA_GAME_BINARY; }

const replay::Replay& RecordedFinish() {
    // If the lambda throws, the static stays unset and the next call records again.
    static const replay::Replay run = [] {
        const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                          ("kelkka-recorded-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        const std::filesystem::path file = dir / "finish.krpl";
        Output("cd '" + dir.string() + "' && '" + GameBinary().string() +
               "' --headless --autoplay --level 1 --data-dir '" + dir.string() + "' --record '" +
               file.string() + "' 2>/dev/null");
        replay::Replay recorded = replay::ReadReplayFile(file);
        std::filesystem::remove_all(dir);
        if (recorded.outcome.ending != "finish") throw std::runtime_error("the autoplay did not finish");
        recorded.poses = {};  // what the game uploads: the controls, without the ghost's pose track
        return recorded;
    }();
    return run;
}

const std::string& GameBuildId() {
    static const std::string id = [] {
        std::string text = Output("'" + GameBinary().string() + "' --build-id");
        while (!text.empty() && text.back() == '\n') text.pop_back();
        return text;
    }();
    return id;
}

std::string TextOf(const replay::Replay& run) {
    return online::protocol::EncodeReplayText(replay::EncodeReplay(run));
}

std::string TimeTextOf(const replay::Replay& run) {
    return online::protocol::FormatTimeText(run.outcome.time);
}

std::filesystem::path StandInGame(const std::filesystem::path& dir, const std::string& name,
                                  const std::string& body) {
    const std::filesystem::path file = dir / name;
    // The temporary stream closes the script at the end of this statement, before it is made
    // executable and run.
    std::ofstream(file) << "#!/bin/sh\nif [ \"$1\" = --build-id ]; then echo '" << GameBuildId()
                        << "'; exit 0; fi\n" << body << "\n";
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    return file;
}

}  // namespace scores::testing
