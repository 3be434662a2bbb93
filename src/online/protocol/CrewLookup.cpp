/*
 * Compares a lookup's body with the crew's name after dropping CR LF pairs; a lone CR or LF stays
 * and counts.
 */
#include "online/protocol/CrewLookup.h"

#include <string>

namespace online::protocol {

bool CrewLookupFound(std::string_view body, std::string_view crew) {
    std::string stripped;
    stripped.reserve(body.size());
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (body[i] == '\r' && i + 1 < body.size() && body[i + 1] == '\n') {
            ++i;
        } else {
            stripped += body[i];
        }
    }
    return stripped == crew;
}

}  // namespace online::protocol
