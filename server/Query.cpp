/*
 * Splits the query on '&' in one pass and stores each value at its field's index in the caller's
 * list, so keys may arrive in any order, and a refusal returns no values at all.
 */
#include "server/Query.h"

#include "online/protocol/UrlEscape.h"

namespace scores {

QueryValues ParseQuery(std::string_view query, std::span<const QueryField> fields) {
    QueryValues result;
    result.values.resize(fields.size());
    std::vector<bool> seen(fields.size(), false);
    std::size_t start = 0;
    while (start < query.size()) {
        std::size_t end = query.find('&', start);
        if (end == std::string_view::npos) end = query.size();
        const std::string_view pair = query.substr(start, end - start);
        start = end + 1;
        // Stray separators are tolerated: a=1&&b=2& holds two pairs.
        if (pair.empty()) continue;
        const std::size_t eq = pair.find('=');
        const std::string_view key = pair.substr(0, eq);
        // Only the first '=' splits: a=b=c gives key a and value b=c, while a bare a gives key a
        // and an empty value.
        const std::string_view raw = eq == std::string_view::npos ? "" : pair.substr(eq + 1);
        std::size_t index = 0;
        while (index < fields.size() && fields[index].key != key) ++index;
        if (index == fields.size()) return {{}, Refusal::UnknownKey};
        if (seen[index]) return {{}, Refusal::DuplicateKey};
        seen[index] = true;
        if (fields[index].escaped) {
            std::optional<std::string> value = online::protocol::UrlUnescape(raw);
            if (!value) return {{}, Refusal::BadEscape};
            result.values[index] = std::move(*value);
        } else {
            result.values[index] = std::string(raw);
        }
    }
    for (bool found : seen) {
        if (!found) return {{}, Refusal::MissingKey};
    }
    return result;
}

}  // namespace scores
