// A finish recorded by this build's own game (kelkka --headless --autoplay --record), made
// once per test program, and stand-in "games" for the verifier's faults.
#pragma once

#include <filesystem>
#include <string>

#include "replay/Replay.h"

namespace scores::testing {

// Course 1 ridden by the autoplay to the finish.
const replay::Replay& RecordedFinish();
// What this build's game answers to --build-id.
const std::string& GameBuildId();
std::filesystem::path GameBinary();
// The replay as it goes on the wire.
std::string TextOf(const replay::Replay& run);
// The posted time of a run, as the game writes it.
std::string TimeTextOf(const replay::Replay& run);

// A shell script in `dir` that answers --build-id with this build's id and otherwise runs
// `body` (e.g. "while :; do :; done").
std::filesystem::path StandInGame(const std::filesystem::path& dir, const std::string& name,
                                  const std::string& body);

}  // namespace scores::testing
