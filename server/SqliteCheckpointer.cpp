#include "server/SqliteCheckpointer.h"

#include <iostream>

namespace scores {
namespace {

// Often enough that the log stays some tens of megabytes at tens of thousands of posts a
// second; seldom enough that its syncs rarely stand in the way of the writer's.
constexpr auto CHECKPOINT_EVERY = std::chrono::seconds(1);

}  // namespace

SqliteCheckpointer::SqliteCheckpointer(const std::string& path, bool durableCommits)
    : connection_(path, durableCommits), thread_([this] { Run(); }) {}

SqliteCheckpointer::~SqliteCheckpointer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void SqliteCheckpointer::Run() {
    for (bool last = false; !last;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait_for(lock, CHECKPOINT_EVERY, [this] { return stopping_; });
            last = stopping_;
        }
        const int code = sqlite3_wal_checkpoint_v2(connection_.Handle(), nullptr,
                                                   SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        if (code != SQLITE_OK && code != SQLITE_BUSY) {
            std::cerr << "kelkka-scores: checkpoint failed: " << sqlite3_errmsg(connection_.Handle())
                      << '\n';
        }
    }
}

}  // namespace scores
