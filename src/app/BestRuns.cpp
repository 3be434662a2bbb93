/*
 * Keeps one replay file for each course and replaces it only when a finished run has a strictly
 * lower time.
 */
#include "app/BestRuns.h"

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "replay/ReplayFile.h"

namespace kelkka {

std::filesystem::path BestRunFile(int course) {
    return platform::PlayerDataDir() / "replays" / ("best" + std::to_string(course) + ".krpl");
}

std::optional<replay::Replay> ReadBestRun(int course) {
    const std::filesystem::path file = BestRunFile(course);
    if (!std::filesystem::exists(file)) return std::nullopt;
    try {
        return replay::ReadReplayFile(file);
    } catch (const replay::ReplayError& e) {
        // The damaged file stays where it is; reading it as none lets the next finish overwrite
        // it.
        platform::LogWarning("best run " + file.string() + " set aside: " + e.what());
        return std::nullopt;
    }
}

bool KeepIfBest(const replay::Replay& run) {
    if (run.outcome.ending != "finish") return false;
    const std::optional<replay::Replay> kept = ReadBestRun(run.header.level);
    // A tie keeps the older run: 61.5 against a kept 61.5 is turned away.
    if (kept && kept->outcome.time <= run.outcome.time) return false;
    const std::filesystem::path file = BestRunFile(run.header.level);
    try {
        // The folder may not exist before the first kept run.
        std::filesystem::create_directories(file.parent_path());
        replay::WriteReplayFile(file, run);
    } catch (const std::exception& e) {
        platform::LogWarning("best run not kept: " + std::string(e.what()));
        return false;
    }
    return true;
}

}  // namespace kelkka
