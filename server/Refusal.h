// Why a request was turned away; counted in the metrics and written to the access log.
#pragma once

#include <string_view>

namespace scores {

enum class Refusal {
    None,
    NotFound,
    MalformedRequest,
    MethodNotAllowed,
    MissingKey,
    UnknownKey,
    DuplicateKey,
    BadEscape,
    BadHash,
    BadName,
    BadCrew,
    BadLevel,
    BadTime,
    ImplausibleTime,  // faster than the course can be ridden
    Resplit,          // a logged post's signature with its fields split differently
    Repeated,         // answered 200: the same post was logged moments ago
    LookAlike,        // a crew confusable with an existing one
    UnknownCrew,
    RateLimited,
    TooLarge,
    BadReplay,  // not a replay, or not one of the posted run
    BadRank,    // no place on a board
    NoReplay,   // the row, or its replay, is not there
    StoreUnavailable,
    ShuttingDown,
};

inline constexpr int REFUSAL_COUNT = static_cast<int>(Refusal::ShuttingDown) + 1;

// The label used in metrics and logs, e.g. "bad_hash".
std::string_view RefusalName(Refusal refusal);

}  // namespace scores
