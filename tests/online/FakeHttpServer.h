// A misbehaving web server on a loopback port, for the failures a real score server should
// never show: answering late, with an error status, with bytes that are not HTTP, with far
// too much, or never. It serves one connection at a time on its own thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <thread>

namespace online::test {

class FakeHttpServer {
public:
    struct Behaviour {
        std::string head;            // sent as it is once the request has been read
        std::size_t floodBytes = 0;  // then this many bytes of body
        double delaySeconds = 0;     // before answering
        bool hang = false;           // read the request, answer nothing, keep the connection
    };
    // A complete HTTP/1.1 answer.
    static Behaviour Reply(int status, const std::string& body, double delaySeconds = 0);
    // A 200 whose body is `bytes` long, with or without a Content-Length header.
    static Behaviour Flood(std::size_t bytes, bool announceLength);
    // Bytes that are no HTTP answer at all.
    static Behaviour Raw(std::string bytes);
    static Behaviour Hang();

    explicit FakeHttpServer(Behaviour behaviour);
    ~FakeHttpServer();
    FakeHttpServer(const FakeHttpServer&) = delete;
    FakeHttpServer& operator=(const FakeHttpServer&) = delete;

    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // Requests read so far.
    int Requests() const { return requests_; }

private:
    void Serve();
    void Answer(int connection);
    // Sleeps in small steps; false once the server is stopping.
    bool Wait(double seconds) const;

    Behaviour behaviour_;
    int listener_ = -1;
    unsigned short port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

// A loopback port nothing listens on: the score server is down.
unsigned short UnusedPort();

}  // namespace online::test
