// Copies the SQLite write-ahead log into the database file on a thread of its own, so that
// the writer's commits never wait for a checkpoint (the writer's own automatic checkpoints
// are off). Passive checkpoints block neither the writer nor the readers; but under a
// steady stream of commits one never finishes, and the log, never restarted, grows without
// end. So once the log passes RESTART_AT_PAGES the checkpointer restarts it, which holds
// the writer back for that one checkpoint.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "server/SqliteConnection.h"

namespace scores {

class SqliteCheckpointer {
public:
    // `writer`: the connection whose commits fill the log.
    SqliteCheckpointer(const std::string& path, bool durableCommits, sqlite3* writer);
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
    std::atomic<int> logPages_{0};  // frames in the log after the writer's last commit
    std::thread thread_;
};

}  // namespace scores
