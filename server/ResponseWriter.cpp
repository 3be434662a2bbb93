/*
 * Assembles a whole HTTP response by appending status line, headers and body in turn to the
 * caller's string.
 */
#include "server/ResponseWriter.h"

// status.hpp uses std::ostream without including it.
#include <boost/beast/http/status.hpp>
#include <ostream>

namespace scores {

void WriteResponse(std::string& out, unsigned version, unsigned status, std::string_view body,
                   bool keepAlive) {
    // Clearing usually keeps the capacity, so a reused buffer rarely allocates.
    out.clear();
    out += version == 10 ? "HTTP/1.0 " : "HTTP/1.1 ";
    out += std::to_string(status);
    out += ' ';
    out += boost::beast::http::obsolete_reason(static_cast<boost::beast::http::status>(status));
    out += "\r\nContent-Type: text/plain; charset=utf-8\r\nCache-Control: no-store\r\n";
    if (status == 405) out += "Allow: GET\r\n";
    // HTTP/1.0 closes by default and 1.1 stays open, so only departures are announced.
    if (version == 10 && keepAlive) out += "Connection: keep-alive\r\n";
    if (version != 10 && !keepAlive) out += "Connection: close\r\n";
    out += "Content-Length: ";
    out += std::to_string(body.size());
    out += "\r\n\r\n";
    out += body;
}

}  // namespace scores
