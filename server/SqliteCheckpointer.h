// Copies the SQLite write-ahead log into the database file on a thread of its own, so that
// the writer's commits never wait for a checkpoint (the writer's own automatic checkpoints
// are off). Passive checkpoints block neither the writer nor the readers.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "server/SqliteConnection.h"

namespace scores {

class SqliteCheckpointer {
public:
    SqliteCheckpointer(const std::string& path, bool durableCommits);
    // Runs a last checkpoint, then stops.
    ~SqliteCheckpointer();
    SqliteCheckpointer(const SqliteCheckpointer&) = delete;
    SqliteCheckpointer& operator=(const SqliteCheckpointer&) = delete;

private:
    void Run();

    SqliteConnection connection_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace scores
