#include "server/SqliteCheckpointer.h"

#include <iostream>

#include "server/ThreadName.h"

namespace scores {
namespace {

// Often, so that each checkpoint has little to copy.
constexpr auto CHECKPOINT_EVERY = std::chrono::milliseconds(100);
// 64 MB of 4 KB pages. Each restart holds the writer back 10-20 ms (most of it the
// database file's sync); at 16 MB a stream of posts restarted the log several times a
// second, and the writer stood still about three times as long.
constexpr int RESTART_AT_PAGES = 16384;

}  // namespace

SqliteCheckpointer::SqliteCheckpointer(const std::string& path, bool durableCommits,
                                       sqlite3* writer)
    : connection_(path, durableCommits), thread_([this] { Run(); }) {
    // A hook of its own also turns off the writer's automatic checkpoints.
    sqlite3_wal_hook(
        writer,
        [](void* self, sqlite3*, const char*, int pages) {
            static_cast<SqliteCheckpointer*>(self)->logPages_.store(pages,
                                                                  std::memory_order_relaxed);
            return SQLITE_OK;
        },
        this);
}

SqliteCheckpointer::~SqliteCheckpointer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void SqliteCheckpointer::Run() {
    NameThisThread("scores-ckpt");
    for (bool last = false; !last;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait_for(lock, CHECKPOINT_EVERY, [this] { return stopping_; });
            last = stopping_;
        }
        const bool restart = logPages_.load(std::memory_order_relaxed) >= RESTART_AT_PAGES;
        const int code = sqlite3_wal_checkpoint_v2(
            connection_.Handle(), nullptr,
            restart ? SQLITE_CHECKPOINT_RESTART : SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        if (code != SQLITE_OK && code != SQLITE_BUSY) {
            std::cerr << "kelkka-scores: checkpoint failed: " << sqlite3_errmsg(connection_.Handle())
                      << '\n';
        }
    }
}

}  // namespace scores
