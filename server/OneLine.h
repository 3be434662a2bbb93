// Error texts for the server's log: libpq and others end theirs with line breaks and may
// span several lines; each error is to be one log line.
#pragma once

#include <string>
#include <string_view>

namespace scores {

// Line breaks and tabs become single spaces; trailing ones go.
std::string OneLine(std::string_view text);

}  // namespace scores
