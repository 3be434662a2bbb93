#include "server/EventLoop.h"

#include <sys/socket.h>

#include <boost/asio/post.hpp>

#include "server/HttpSession.h"

namespace scores {

namespace asio = boost::asio;
using asio::ip::tcp;

namespace {

constexpr auto ACCEPT_PAUSE = std::chrono::milliseconds(100);
// Fewer than a tenth of the connection slots free counts as running low.
constexpr std::size_t LOW_SLOTS_DIVISOR = 10;

}  // namespace

EventLoop::EventLoop(ServerContext& context, const tcp::endpoint& endpoint)
    : context_(context), acceptor_(io_), acceptPause_(io_) {
    acceptor_.open(endpoint.protocol());
    acceptor_.set_option(asio::socket_base::reuse_address(true));
    const int on = 1;
    if (setsockopt(acceptor_.native_handle(), SOL_SOCKET, SO_REUSEPORT, &on, sizeof on) != 0) {
        throw std::system_error(errno, std::generic_category(), "SO_REUSEPORT");
    }
    acceptor_.bind(endpoint);
    acceptor_.listen(asio::socket_base::max_listen_connections);
}

void EventLoop::Run() {
    Accept();
    io_.run();
}

void EventLoop::Accept() {
    acceptor_.async_accept([this](boost::system::error_code error, tcp::socket socket) {
        if (error == asio::error::operation_aborted || !acceptor_.is_open()) return;
        if (error) {
            // Out of file descriptors or the like: retrying at once would only spin.
            acceptPause_.expires_after(ACCEPT_PAUSE);
            acceptPause_.async_wait([this](boost::system::error_code) { Accept(); });
            return;
        }
        boost::system::error_code peerError;
        const asio::ip::address peer = socket.remote_endpoint(peerError).address();
        // Behind the trusted proxy every player arrives from its address.
        const bool perClient = !context_.trustedProxy || peer != *context_.trustedProxy;
        const std::size_t open = context_.openConnections.load(std::memory_order_relaxed);
        const std::size_t limit = context_.config.maxConnections;
        // Slots running low: the connection that has waited longest for a request gives
        // way, so that a flood of silent sockets cannot keep an active client out.
        const bool madeRoom = open >= limit - limit / LOW_SLOTS_DIVISOR && CloseIdlest();
        if (peerError || (open >= limit && !madeRoom) ||
            (perClient && !context_.connectionsPerClient.TryOpen(peer))) {
            // Closing at once costs less than any answer, and frees the slot for clients
            // already being served.
            context_.refusedConnections.fetch_add(1, std::memory_order_relaxed);
        } else {
            socket.set_option(tcp::no_delay(true), error);
            std::make_shared<HttpSession>(*this, std::move(socket), peer, perClient)->Start();
        }
        Accept();
    });
}

void EventLoop::BeginShutdown() {
    asio::post(io_, [this] {
        boost::system::error_code ignored;
        acceptor_.close(ignored);
        acceptPause_.cancel();
        std::vector<std::shared_ptr<HttpSession>> open;
        {
            std::lock_guard lock(sessionsMutex_);
            for (auto& [raw, weak] : sessions_) {
                if (std::shared_ptr<HttpSession> session = weak.lock()) open.push_back(session);
            }
        }
        for (const auto& session : open) session->CloseIfIdle();
    });
}

bool EventLoop::CloseIdlest() {
    std::shared_ptr<HttpSession> idlest;
    {
        std::lock_guard lock(sessionsMutex_);
        for (auto& [raw, weak] : sessions_) {
            std::shared_ptr<HttpSession> session = weak.lock();
            if (session && session->Idle() &&
                (!idlest || session->IdleSince() < idlest->IdleSince())) {
                idlest = std::move(session);
            }
        }
    }
    if (!idlest || !idlest->CloseIfIdle()) return false;
    context_.idleConnectionsClosed.fetch_add(1, std::memory_order_relaxed);
    return true;
}

void EventLoop::Register(const std::shared_ptr<HttpSession>& session) {
    std::lock_guard lock(sessionsMutex_);
    sessions_.emplace(session.get(), session);
}

void EventLoop::Unregister(HttpSession* session) {
    std::lock_guard lock(sessionsMutex_);
    sessions_.erase(session);
}

}  // namespace scores
