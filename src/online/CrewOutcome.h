// What the crew panel tells the player after each of its actions, in words beside the
// field's colour: what the server said, or that it said nothing.
#pragma once

#include <string_view>

namespace online {

enum class CrewOutcome {
    None,               // the panel has just opened
    Joined,             // the lookup found the crew and it is the player's now
    JoinedUnchecked,    // no answer, but the last lookup found a crew: joined as the rule says
    NotFound,           // the server knows no crew by exactly that name
    Taken,              // a create of a crew that exists: nothing sent
    Creating,           // the create is on its way
    Created,            // created, and the player's crew now
    CreatedNotJoined,   // created, but the player's crew is unchanged
    CreateRefused,      // the server answered the create with an error status
    CreateUnreachable,  // the create got no answer
    Refused,            // the lookup was answered with an error status; nothing changed
    Unreachable,        // the lookup got no answer; nothing changed
    Left,               // back in the public crew
};

std::string_view CrewOutcomeText(CrewOutcome outcome);

}  // namespace online
