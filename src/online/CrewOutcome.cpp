/*
 * Maps the outcome of a crew panel action to one fixed line of English, without keeping any state.
 * The returned views point at string literals, so they stay valid for the whole run and callers
 * need no copy.
 */
#include "online/CrewOutcome.h"

namespace online {

std::string_view CrewOutcomeText(CrewOutcome outcome) {
    switch (outcome) {
        case CrewOutcome::None: return "";
        case CrewOutcome::Joined: return "Joined the crew";
        case CrewOutcome::JoinedUnchecked: return "Server unreachable: joined without a check";
        case CrewOutcome::NotFound: return "Crew not found (letter case counts)";
        case CrewOutcome::Taken: return "That crew already exists: join it";
        case CrewOutcome::Creating: return "Creating the crew...";
        case CrewOutcome::Created: return "Crew created and joined";
        case CrewOutcome::CreatedNotJoined: return "Crew created: press Join to join it";
        case CrewOutcome::CreateRefused: return "The server refused to create the crew";
        case CrewOutcome::CreateUnreachable: return "Server unreachable: crew not created";
        case CrewOutcome::Refused: return "The server refused: nothing changed";
        case CrewOutcome::Unreachable: return "Server unreachable: nothing changed";
        case CrewOutcome::Left: return "Back in the public crew";
    }
    // Reached only by a value outside the enumeration; with no default case, a compiler can warn
    // about an outcome left out above.
    return "";
}

}  // namespace online
