// `kelkka --replay FILE`: re-runs a recorded race, headless (printing the summary, as the
// autoplay does) or in a window in real time with the race's own screen.
#pragma once

#include <string>

#include "platform/window/SdlWindow.h"

namespace kelkka {

// 0 when the re-run came out as recorded, 1 when it did not or the file was refused. With
// `recordFile` (`--record`), a re-run that came out as recorded writes the replay there with
// the pose track it rode: a downloaded run, which carries only its controls, becomes a ghost.
int RunReplayCommand(const std::string& file, bool headless, const platform::WindowOptions& window,
                     const std::string& recordFile = {});

class Game;
// `--play SCRIPT --record FILE`: writes the replay of the session's last race that reached
// its ending. 0 when written, 1 (with a message) when no race ended or the file failed.
int WriteLastRun(Game& game, const std::string& file);

}  // namespace kelkka
