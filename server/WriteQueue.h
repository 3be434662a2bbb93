// The one writer: posts and creations from every connection queue here and are committed
// together, one durable transaction per batch. A connection is answered only after the
// commit that holds its change, so an answered post is never lost.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "server/ScoreStore.h"

namespace scores {

class WriteQueue {
public:
    // Called on the writer thread after the commit: what became of the change, or nullopt
    // if the transaction failed.
    using Done = std::function<void(std::optional<WriteOutcome> outcome)>;

    WriteQueue(ScoreStore& store, std::size_t maxBatch, double repeatWindowSeconds);
    // Commits whatever is still queued, then stops.
    ~WriteQueue();
    WriteQueue(const WriteQueue&) = delete;
    WriteQueue& operator=(const WriteQueue&) = delete;

    void Submit(WriteOp op, Done done);

private:
    struct Item {
        WriteOp op;
        Done done;
    };
    void Run();

    ScoreStore& store_;
    std::size_t maxBatch_;
    double repeatWindowSeconds_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Item> queue_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace scores
