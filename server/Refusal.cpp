/*
 * Turns a Refusal into its fixed text label through a switch over the enumerators, so that
 * reordering the enum changes no label.
 */
#include "server/Refusal.h"

namespace scores {

// The views point at string literals, so a caller may keep them for the life of the program.
std::string_view RefusalName(Refusal refusal) {
    // Without a default, a compiler that warns about unhandled enumerators can point out a new one
    // that has no label. A new one must also stand before ShuttingDown, from which REFUSAL_COUNT
    // is derived.
    switch (refusal) {
        case Refusal::None:
            return "none";
        case Refusal::NotFound:
            return "not_found";
        case Refusal::MalformedRequest:
            return "malformed_request";
        case Refusal::MethodNotAllowed:
            return "method_not_allowed";
        case Refusal::MissingKey:
            return "missing_key";
        case Refusal::UnknownKey:
            return "unknown_key";
        case Refusal::DuplicateKey:
            return "duplicate_key";
        case Refusal::BadEscape:
            return "bad_escape";
        case Refusal::BadHash:
            return "bad_hash";
        case Refusal::BadName:
            return "bad_name";
        case Refusal::BadCrew:
            return "bad_crew";
        case Refusal::BadLevel:
            return "bad_level";
        case Refusal::BadTime:
            return "bad_time";
        case Refusal::ImplausibleTime:
            return "implausible_time";
        case Refusal::Resplit:
            return "resplit";
        case Refusal::Repeated:
            return "repeated";
        case Refusal::LookAlike:
            return "look_alike";
        case Refusal::UnknownCrew:
            return "unknown_crew";
        case Refusal::RateLimited:
            return "rate_limited";
        case Refusal::TooLarge:
            return "too_large";
        case Refusal::BadReplay:
            return "bad_replay";
        case Refusal::BadRank:
            return "bad_rank";
        case Refusal::NoReplay:
            return "no_replay";
        case Refusal::StoreUnavailable:
            return "store_unavailable";
        case Refusal::ShuttingDown:
            return "shutting_down";
    }
    // Reached only by a value that is no enumerator, such as an integer cast to Refusal.
    return "unknown";
}

}  // namespace scores
