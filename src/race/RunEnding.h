// How a run stands: on, or ended by the finish, a crash or an empty tank.
#pragma once

#include <string>

namespace kelkka {

class GameManager;

// "finish", "crash", "fuel", or "" while the run is on. A finish reached in a crash's slow
// motion reads as the finish.
std::string RunEnding(const GameManager& gm);

bool RunHasEnded(const GameManager& gm);

}  // namespace kelkka
