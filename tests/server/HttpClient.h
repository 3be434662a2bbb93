// A plain blocking HTTP/1.1 client for the tests, over one kept-alive connection.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <string>

namespace scores::testing {

struct HttpAnswer {
    unsigned status = 0;  // 0: no answer (connection failed or closed)
    std::string body;
    std::string head;  // the header fields, "Name: value\r\n" each
};

class HttpClient {
public:
    explicit HttpClient(unsigned short port);

    HttpAnswer Get(const std::string& target, const std::string& method = "GET",
                   const std::string& extraHeaders = "");
    // Sends raw bytes; the test drives the rest.
    void SendRaw(const std::string& bytes);
    // True when the server closes the connection within `seconds`.
    bool ClosedByServerWithin(double seconds);

private:
    boost::asio::io_context io_;
    boost::asio::ip::tcp::socket socket_;
    unsigned short port_;
};

// One request on a fresh connection.
HttpAnswer HttpGet(unsigned short port, const std::string& target);

}  // namespace scores::testing
