// One client connection: reads requests one at a time (keep-alive), answers them and
// enforces the size limits and time-outs.
#pragma once

#include <boost/beast/core.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "server/Endpoint.h"
#include "server/Reply.h"

namespace scores {

class EventLoop;

class HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    // `countedPerClient`: the connection holds one of its client's connection slots.
    HttpSession(EventLoop& loop, boost::asio::ip::tcp::socket socket, boost::asio::ip::address peer,
                bool countedPerClient);
    ~HttpSession();

    void Start();
    // Shutting down, or making room: a connection waiting for its next request closes now.
    // True if it was waiting.
    bool CloseIfIdle();
    // Waiting for a request (a new connection's first, or a kept-alive one's next).
    bool Idle() const { return idle_; }
    std::chrono::steady_clock::time_point IdleSince() const { return idleSince_; }

private:
    // Waits, up to the idle time-out, for the first bytes of the next request.
    void WaitForRequest();
    // Reads the whole request, which must arrive within the read time-out.
    void ReadRequest();
    void OnReadError(boost::beast::error_code error);
    void OnRequest();
    // Everything the rules did not answer at once comes back here on this loop's thread.
    ReplyHandler Later();
    // Answers the request numbered `request`, unless it was answered already (by the
    // database deadline).
    void Answer(std::uint64_t request, Reply reply);
    void Send(unsigned status, const std::string& body, bool keepAlive);
    // A file of the game's page (PlayFiles), or 404 when the server has none.
    void SendPlayFile();
    // Counts, logs and sends the response already written into out_.
    void SendWritten(unsigned status, std::size_t bodyBytes, bool stayOpen);
    void Close();
    boost::asio::ip::address ClientAddress() const;

    EventLoop& loop_;
    boost::beast::tcp_stream stream_;
    boost::beast::flat_buffer buffer_;
    std::optional<boost::beast::http::request_parser<boost::beast::http::empty_body>> parser_;
    std::string out_;  // the response being written
    boost::asio::ip::address peer_;
    bool countedPerClient_;
    bool idle_ = false;
    bool firstRequest_ = true;
    std::chrono::steady_clock::time_point idleSince_;
    // Answers 503 to a request that has waited too long on the database.
    boost::asio::steady_timer deadline_;
    std::uint64_t requestNumber_ = 0;  // of the request being answered
    bool answered_ = true;

    // The request being answered.
    Endpoint endpoint_ = Endpoint::Other;
    std::string path_;
    std::string method_;
    std::string client_;
    Refusal refusal_ = Refusal::None;
    unsigned version_ = 11;
    bool keepAlive_ = false;
    std::chrono::steady_clock::time_point started_;
};

}  // namespace scores
