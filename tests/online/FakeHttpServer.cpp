/*
 * Answers HTTP clients on a loopback port with one canned behaviour, fixed when the server is
 * built. The static factories fill in a Behaviour, the constructor opens the listener and starts
 * the thread, and Serve passes each accepted connection to Answer and then closes it. The owner's
 * thread and the serving thread share two atomics, the stop flag and the request count. Waits for
 * input are cut into 20 ms polls and delays into 10 ms sleeps, so that the flag is noticed soon
 * after the destructor sets it.
 */
#include "FakeHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace online::test {
namespace {

// Port 0 lets the kernel pick a free port, which getsockname then reads back into the caller's
// variable in host byte order.
int ListenOnLoopback(unsigned short& port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(fd, 8) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("cannot listen on loopback");
    }
    port = ntohs(address.sin_port);
    return fd;
}

bool Readable(int fd, int milliseconds) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, milliseconds) > 0;
}

void SendAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; without it
        // SIGPIPE would end the whole test process.
        const ssize_t sent = send(fd, data, size, MSG_NOSIGNAL);
        if (sent <= 0) return;  // the client gave up, as it should for a flood
        data += sent;
        size -= static_cast<std::size_t>(sent);
    }
}

std::string Head(int status, const std::string& extra) {
    return "HTTP/1.1 " + std::to_string(status) + " Fake\r\n" + extra + "Connection: close\r\n\r\n";
}

}  // namespace

FakeHttpServer::Behaviour FakeHttpServer::Reply(int status, const std::string& body,
                                                double delaySeconds) {
    Behaviour b;
    // The length counts bytes, not characters: "ä" in UTF-8 gives 2.
    b.head = Head(status, "Content-Length: " + std::to_string(body.size()) + "\r\n") + body;
    b.delaySeconds = delaySeconds;
    return b;
}

FakeHttpServer::Behaviour FakeHttpServer::Flood(std::size_t bytes, bool announceLength) {
    Behaviour b;
    // Without the header, only the closing of the connection marks the end of the body.
    b.head = Head(200, announceLength ? "Content-Length: " + std::to_string(bytes) + "\r\n" : "");
    b.floodBytes = bytes;
    return b;
}

FakeHttpServer::Behaviour FakeHttpServer::Raw(std::string bytes) {
    Behaviour b;
    b.head = std::move(bytes);
    return b;
}

FakeHttpServer::Behaviour FakeHttpServer::Hang() {
    Behaviour b;
    b.hang = true;
    return b;
}

FakeHttpServer::FakeHttpServer(Behaviour behaviour) : behaviour_(std::move(behaviour)) {
    listener_ = ListenOnLoopback(port_);
    // Started last, since Serve uses the listener at once.
    thread_ = std::thread([this] { Serve(); });
}

FakeHttpServer::~FakeHttpServer() {
    stopping_ = true;
    // Joined before the close, so the thread never polls a closed descriptor.
    thread_.join();
    close(listener_);
}

bool FakeHttpServer::Wait(double seconds) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (stopping_) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return !stopping_;
}

void FakeHttpServer::Serve() {
    while (!stopping_) {
        if (!Readable(listener_, 20)) continue;
        const int connection = accept(listener_, nullptr, nullptr);
        if (connection < 0) continue;
        Answer(connection);
        close(connection);
    }
}

void FakeHttpServer::Answer(int connection) {
    std::string request;
    char buffer[4096];
    // The whole text so far is searched, so a blank line split between two reads is still found.
    while (request.find("\r\n\r\n") == std::string::npos) {
        if (stopping_) return;
        if (!Readable(connection, 20)) continue;
        const ssize_t n = recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        request.append(buffer, static_cast<std::size_t>(n));
    }
    // Counted before any delay or hang, so unanswered requests count too.
    ++requests_;
    if (behaviour_.hang) {
        // Until the client closes or the test ends.
        while (!stopping_ && !(Readable(connection, 20) && recv(connection, buffer, 1, 0) <= 0)) {
        }
        return;
    }
    if (!Wait(behaviour_.delaySeconds)) return;
    SendAll(connection, behaviour_.head.data(), behaviour_.head.size());
    const std::string chunk(64 * 1024, 'x');
    // 150000 bytes go out as 65536, 65536 and 18928.
    for (std::size_t left = behaviour_.floodBytes; left > 0 && !stopping_;) {
        const std::size_t n = std::min(left, chunk.size());
        SendAll(connection, chunk.data(), n);
        left -= n;
    }
}

unsigned short UnusedPort() {
    unsigned short port = 0;
    close(ListenOnLoopback(port));
    return port;
}

}  // namespace online::test
