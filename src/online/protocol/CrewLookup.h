// The answer to a crew lookup: the server echoes the crew's name when the crew exists.
#pragma once

#include <string_view>

namespace online::protocol {

// True when `body`, with every carriage-return-plus-line-feed pair removed, equals `crew`
// exactly (letter case included). Any other body, an empty one included, means "no such
// crew".
bool CrewLookupFound(std::string_view body, std::string_view crew);

}  // namespace online::protocol
