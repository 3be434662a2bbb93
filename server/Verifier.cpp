/*
 * Runs game binaries in a sandbox, each in a scratch folder of its own, and turns what comes back
 * into build ids or verdicts. FindGameBuilds fills the map that VerifyReplay later looks a
 * replay's build up in; VerifyReplay writes the bytes to a file, runs the binary on it and leaves
 * the outcome to JudgeWorker. That one only reads its arguments, so its rules can be tested
 * without starting a process.
 */
#include "server/Verifier.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "online/protocol/TimeText.h"

namespace scores {
namespace {

using online::protocol::ReplayState;
namespace fs = std::filesystem;

// A folder of the run's own, removed with everything in it when the run is over.
class ScratchFolder {
public:
    explicit ScratchFolder(const fs::path& root) {
        // mkdtemp replaces the X's in place. When it fails, path_ stays empty, and callers must
        // test for that before using the folder.
        std::string pattern = (root / "kelkka-verify-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~ScratchFolder() {
        // With an error code remove_all reports a failure instead of throwing, which a destructor
        // must not do.
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// The worker prints exactly one line: its summary.
std::optional<std::string_view> OneLine(std::string_view output) {
    // Text without its final newline may have been cut short, so it does not count as a line. A
    // lone newline does, and yields an empty one.
    if (output.empty() || output.back() != '\n') return std::nullopt;
    output.remove_suffix(1);
    if (output.find('\n') != std::string_view::npos) return std::nullopt;
    return output;
}

}  // namespace

// Unverifiable comes first in every doubtful case: False is reached only once the run exited by
// itself with a well-formed summary that agrees with its exit status.
Verdict JudgeWorker(const SandboxOutcome& run, float postedTime) {
    switch (run.end) {
        case SandboxOutcome::End::TimedOut:
            return {ReplayState::Unverifiable, "killed at the time limit"};
        case SandboxOutcome::End::Signalled:
            return {ReplayState::Unverifiable, "the worker died of signal " + std::to_string(run.code)};
        case SandboxOutcome::End::TooMuchOutput:
            return {ReplayState::Unverifiable, "the worker printed too much"};
        case SandboxOutcome::End::NotStarted:
            return {ReplayState::Unverifiable, "the worker did not start: " + run.error};
        case SandboxOutcome::End::Exited:
            break;
    }
    if (run.code != 0 && run.code != 1) {
        return {ReplayState::Unverifiable, "the worker exited with " + std::to_string(run.code)};
    }
    const std::optional<std::string_view> line = OneLine(run.output);
    // With exceptions turned off, bad JSON gives a discarded value. That and the null used for a
    // missing line both fail the is_object test below.
    const nlohmann::json summary =
        line ? nlohmann::json::parse(*line, nullptr, false) : nlohmann::json(nullptr);
    if (!summary.is_object() || !summary.contains("matches") || !summary["matches"].is_boolean() ||
        !summary.contains("time") || !summary["time"].is_number() || !summary.contains("ending") ||
        !summary["ending"].is_string()) {
        return {ReplayState::Unverifiable, "the worker's output is not a summary"};
    }
    const bool matches = summary["matches"].get<bool>();
    // Status 0 must go with matches true and 1 with false. Status 1 beside a summary saying true
    // is unverifiable, while 1 beside false goes on to be judged False.
    if (matches != (run.code == 0)) {
        return {ReplayState::Unverifiable, "the worker's exit status contradicts its summary"};
    }
    if (!matches) return {ReplayState::False, "the re-run left the recording"};
    if (summary["ending"].get<std::string>() != "finish") {
        return {ReplayState::False, "the run did not finish"};
    }
    const float time = static_cast<float>(summary["time"].get<double>());
    // Compared as text, since the board shows the formatted time: two floats that differ only
    // beyond the printed digits count as the same.
    if (online::protocol::FormatTimeText(time) != online::protocol::FormatTimeText(postedTime)) {
        return {ReplayState::False, "the re-run's time is not the posted time"};
    }
    return {ReplayState::Verified, "re-run to the posted time"};
}

GameBuilds FindGameBuilds(const std::vector<fs::path>& games, const fs::path& scratchRoot,
                          std::vector<std::string>& errors) {
    GameBuilds builds;
    SandboxLimits limits;
    // Asking for an id needs no replay run, so each binary gets ten seconds at most.
    limits.wallSeconds = 10;
    for (const fs::path& game : games) {
        ScratchFolder folder(scratchRoot);
        if (folder.path().empty()) {
            errors.push_back("no scratch folder in " + scratchRoot.string());
            continue;
        }
        const SandboxOutcome run =
            RunSandboxed({fs::absolute(game).string(), "--build-id"}, folder.path(), limits);
        const std::optional<std::string_view> line = OneLine(run.output);
        // An empty line or one over 64 characters is not taken as an id; the binary is skipped and
        // the others are still asked.
        if (run.end != SandboxOutcome::End::Exited || run.code != 0 || !line || line->empty() ||
            line->size() > 64) {
            errors.push_back(game.string() + " gave no build id" +
                             (run.error.empty() ? "" : " (" + run.error + ")"));
            continue;
        }
        // emplace keeps an existing entry, so a later binary with the same id is ignored. The
        // absolute path does not depend on the directory the game is started in.
        builds.emplace(std::string(*line), fs::absolute(game));  // the first named wins
    }
    return builds;
}

Verdict VerifyReplay(const GameBuilds& builds, const std::string& build,
                     std::span<const std::uint8_t> replay, float postedTime,
                     const fs::path& scratchRoot, const SandboxLimits& limits) {
    const auto game = builds.find(build);
    if (game == builds.end()) {
        return {ReplayState::Unverifiable, "no game of build " + build + " here"};
    }
    ScratchFolder folder(scratchRoot);
    if (folder.path().empty()) return {ReplayState::Unverifiable, "no scratch folder"};
    {
        // The enclosing block closes the file, and so flushes it, before the worker is started to
        // read it.
        std::ofstream file(folder.path() / "run.krpl", std::ios::binary);
        file.write(reinterpret_cast<const char*>(replay.data()),
                   static_cast<std::streamsize>(replay.size()));
        if (!file) return {ReplayState::Unverifiable, "the replay could not be written"};
    }
    return JudgeWorker(RunSandboxed({game->second.string(), "--headless", "--replay", "run.krpl"},
                                    folder.path(), limits),
                       postedTime);
}

}  // namespace scores
