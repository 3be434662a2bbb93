// Listens for the board notifications of every server process sharing one PostgreSQL
// database, so each process can drop the cached lists that another one changed.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace scores {

struct BoardEvents {
    std::function<void(const std::string& level, const std::string& crew)> changed;
    // Notifications may have been missed from here on: cached lists cannot be trusted.
    std::function<void()> lost;
    // Listening again; everything posted from now on will be heard.
    std::function<void()> resumed;
};

class PgBoardListener {
public:
    PgBoardListener(std::string url, BoardEvents events);
    ~PgBoardListener();
    PgBoardListener(const PgBoardListener&) = delete;
    PgBoardListener& operator=(const PgBoardListener&) = delete;

private:
    void Run();
    // Listens until the connection fails or the listener stops.
    void Listen();

    std::string url_;
    BoardEvents events_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace scores
