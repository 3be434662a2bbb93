// Writes an HTTP/1.x response in one piece. Every answer of the server is a short text
// with the same few headers, so formatting it directly costs a fraction of a general
// serializer and goes out in a single send.
#pragma once

#include <string>
#include <string_view>

namespace scores {

// Replaces `out` with the response: status line, Content-Type, Cache-Control,
// Content-Length, a Connection header where the version's default does not hold, and
// Allow for 405; then the body. `version` is 10 or 11.
void WriteResponse(std::string& out, unsigned version, unsigned status, std::string_view body,
                   bool keepAlive);

}  // namespace scores
