#include "HttpClient.h"

#include <poll.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>

namespace scores::testing {

namespace asio = boost::asio;
namespace http = boost::beast::http;

HttpClient::HttpClient(unsigned short port) : socket_(io_), port_(port) {
    boost::system::error_code error;
    // A failed connection is not reported here; the next Get returns status 0.
    socket_.connect({asio::ip::make_address("127.0.0.1"), port_}, error);
}

HttpAnswer HttpClient::Get(const std::string& target, const std::string& method,
                           const std::string& extraHeaders) {
    boost::system::error_code error;
    // The blank line that ends the headers follows directly, so each extra header must bring its
    // own "\r\n".
    const std::string request =
        method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extraHeaders + "\r\n";
    asio::write(socket_, asio::buffer(request), error);
    if (error) return {};
    boost::beast::flat_buffer buffer;
    http::response_parser<http::string_body> parser;
    // An answer to HEAD may announce a length without sending a body; unless told so, the parser
    // would wait for bytes that do not come.
    parser.skip(method == "HEAD");
    http::read(socket_, buffer, parser, error);
    if (error) return {};
    std::string head;
    for (const auto& field : parser.get()) {
        head += std::string(field.name_string()) + ": " + std::string(field.value()) + "\r\n";
    }
    return {parser.get().result_int(), parser.get().body(), head};
}

void HttpClient::SendRaw(const std::string& bytes) {
    boost::system::error_code error;
    asio::write(socket_, asio::buffer(bytes), error);
}

bool HttpClient::ClosedByServerWithin(double seconds) {
    pollfd descriptor{socket_.native_handle(), POLLIN, 0};
    // Zero means the time ran out and a negative result that poll failed; both count as not
    // closed. The argument is in milliseconds, so 5 seconds become 5000.
    if (poll(&descriptor, 1, static_cast<int>(seconds * 1000)) <= 0) return false;
    char byte = 0;
    boost::system::error_code error;
    // Whatever the server sent before closing (e.g. an error answer) is read past.
    for (;;) {
        socket_.read_some(asio::buffer(&byte, 1), error);
        // An orderly close ends in eof and an abrupt one in a reset; any other error is not taken
        // as the server closing.
        if (error) return error == asio::error::eof || error == asio::error::connection_reset;
    }
}

HttpAnswer HttpGet(unsigned short port, const std::string& target) {
    return HttpClient(port).Get(target);
}

}  // namespace scores::testing
