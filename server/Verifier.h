// The verdict on one replay: the game's own headless binary of the replay's build re-runs
// it in a sandbox (SandboxedRun.h), and its summary is read strictly.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "online/protocol/ReplayRequests.h"
#include "server/SandboxedRun.h"

namespace scores {

struct Verdict {
    online::protocol::ReplayState state = online::protocol::ReplayState::Unverifiable;
    std::string reason;  // for the log
};

// Verified: the re-run matched its recording bit for bit, reached the finish and took the
// posted time (as the board writes it). False: it re-ran to its end and came out otherwise.
// Anything else (killed, crashed, another exit status, output that is not one summary line)
// is unverifiable: nothing a replay makes its worker print is taken for more than that.
Verdict JudgeWorker(const SandboxOutcome& run, float postedTime);

// build id -> the game binary that re-runs that build's replays.
using GameBuilds = std::map<std::string, std::filesystem::path>;

// Asks each binary for its build id ("kelkka --build-id"); a binary that does not answer is
// left out and named in `errors`.
GameBuilds FindGameBuilds(const std::vector<std::filesystem::path>& games,
                          const std::filesystem::path& scratchRoot,
                          std::vector<std::string>& errors);

// Re-runs `replay` (the file's bytes) with the binary of its build, in a fresh folder under
// `scratchRoot` that is removed afterwards. A build not in `builds` is unverifiable.
Verdict VerifyReplay(const GameBuilds& builds, const std::string& build,
                     std::span<const std::uint8_t> replay, float postedTime,
                     const std::filesystem::path& scratchRoot, const SandboxLimits& limits);

}  // namespace scores
