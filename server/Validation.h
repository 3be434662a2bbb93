// The server's own rules on request values, beside the board rules it shares with the game
// (online/protocol/NameRules.h, online/protocol/BoardTime.h).
#pragma once

#include <string_view>

namespace scores {

// A crew name that contains "levelcrewtf" followed by a digit is never created: the hash
// input of a fetch (level name, crew) or of a post (…, level name, crew) would then also
// sign the create of that crew.
bool IsReservedCrewName(std::string_view crew);

}  // namespace scores
