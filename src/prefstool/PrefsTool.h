// kelkka-prefs: reads and edits the player's save store from outside the game, through the
// same SPrefs as the game, for support and for tests that check the stored format.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tools {

// Exit codes: 0 done; 1 the asked entry is absent or unreadable, or check found a problem;
// 2 bad arguments, or a store or settings file that cannot be used.
int RunPrefsTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tools
