// The query string of a score request, split into its keys.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "server/Refusal.h"

namespace scores {

struct QueryField {
    std::string_view key;
    bool escaped;  // URL-escaped by the game; the time text and the hash are sent as they are
};

struct QueryValues {
    std::vector<std::string> values;  // in the order of the fields asked for, unescaped
    Refusal refusal = Refusal::None;
};

// Finds each asked-for key exactly once. A missing, repeated or unknown key, or a broken
// escape, refuses the whole query.
QueryValues ParseQuery(std::string_view query, std::span<const QueryField> fields);

}  // namespace scores
