// The server's own rules on request values, beside the board rules it shares with the game
// (online/protocol/NameRules.h, online/protocol/BoardTime.h).
#pragma once

#include <optional>
#include <string_view>

#include "online/protocol/Requests.h"
#include "server/Courses.h"
#include "server/Refusal.h"

namespace scores {

// Whether the post's hash input (its fields joined) also splits into another post the rules
// accept, such as (Ann9, 45.25) beside (Ann, 945.25). Only such a post can be a re-split of
// another one, so only its signature needs looking up.
bool HasOtherSplit(const online::protocol::PostScore& post, const Courses& courses);

// A crew name that contains "levelcrewtf" followed by a digit is never created: the hash
// input of a fetch (level name, crew) or of a post (…, level name, crew) would then also
// sign the create of that crew.
bool IsReservedCrewName(std::string_view crew);

// The rules a post's values must keep (rider and crew names, a course that exists, a time
// in the game's own form and no faster than the course allows): Refusal::None with `time`
// set, or why not. A replay upload keeps the same rules, being the evidence for a post.
Refusal CheckPost(const online::protocol::PostScore& post, const Courses& courses, float& time);

}  // namespace scores
