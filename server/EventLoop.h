// One event loop on its own thread: its own listening socket (the kernel spreads new
// connections over the loops through SO_REUSEPORT), its connections and its metrics.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "server/Metrics.h"
#include "server/ServerContext.h"

namespace scores {

class HttpSession;

class EventLoop {
public:
    EventLoop(ServerContext& context, const boost::asio::ip::tcp::endpoint& endpoint);

    // The port actually bound (for --listen with port 0).
    unsigned short Port() const { return acceptor_.local_endpoint().port(); }
    void Run();
    // From any thread: stop accepting and close idle connections; busy ones close after
    // their answer.
    void BeginShutdown();
    // From any thread: stop at once.
    void Stop() { io_.stop(); }

    boost::asio::io_context& Io() { return io_; }
    Metrics& LoopMetrics() { return metrics_; }
    const Metrics& LoopMetrics() const { return metrics_; }
    ServerContext& Context() { return context_; }

    // Called by sessions: Register on this loop's thread, Unregister on any.
    void Register(const std::shared_ptr<HttpSession>& session);
    void Unregister(HttpSession* session);

private:
    void Accept();
    // Closes this loop's connection that has waited longest for a request; false if none
    // is waiting.
    bool CloseIdlest();

    ServerContext& context_;
    // Before io_: sessions still unregister while io_ destroys their pending handlers. A
    // session can end on a database thread, hence the lock.
    std::mutex sessionsMutex_;
    std::unordered_map<HttpSession*, std::weak_ptr<HttpSession>> sessions_;
    // Only this loop's thread touches its sockets, so their reactor needs no locks; other
    // threads still post completions to it safely.
    boost::asio::io_context io_{BOOST_ASIO_CONCURRENCY_HINT_UNSAFE_IO};
    boost::asio::ip::tcp::acceptor acceptor_;
    boost::asio::steady_timer acceptPause_;
    Metrics metrics_;
};

}  // namespace scores
