#include "server/WriteQueue.h"

#include "server/OneLine.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <vector>

namespace scores {
namespace {

// Well under a durable commit (2-5 ms here): the wait is over as soon as the last batch's
// clients are back, and a client that does not come back costs at most this once.
constexpr auto GATHER_AT_MOST = std::chrono::microseconds(2000);

}  // namespace

WriteQueue::WriteQueue(ScoreStore& store, std::size_t maxBatch, double repeatWindowSeconds)
    : store_(store),
      maxBatch_(maxBatch),
      repeatWindowSeconds_(repeatWindowSeconds),
      thread_([this] { Run(); }) {}

WriteQueue::~WriteQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void WriteQueue::Submit(WriteOp op, Done done) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back({std::move(op), std::move(done)});
    }
    wake_.notify_one();
}

void WriteQueue::Run() {
    std::size_t lastBatch = 0;
    std::vector<Item> batch;
    std::vector<WriteOp> ops;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;
            // Group commit: the clients the last commit answered are sending their next
            // change now. Waiting a moment for them makes one commit (one sync) of what would
            // otherwise be two half-full ones taking turns.
            const std::size_t expected = std::min(lastBatch, maxBatch_);
            if (queue_.size() < expected) {
                wake_.wait_for(lock, GATHER_AT_MOST,
                               [&] { return stopping_ || queue_.size() >= expected; });
            }
            // Whatever queued up during the previous commit goes into this one.
            while (!queue_.empty() && batch.size() < maxBatch_) {
                batch.push_back(std::move(queue_.front()));
                queue_.pop_front();
            }
        }
        lastBatch = batch.size();
        ops.clear();
        for (Item& item : batch) ops.push_back(std::move(item.op));
        std::optional<std::vector<WriteOutcome>> outcomes;
        try {
            outcomes = store_.Apply(ops, repeatWindowSeconds_);
        } catch (const std::exception& error) {
            std::cerr << "kelkka-scores: storing " << ops.size()
                      << " changes failed: " << OneLine(error.what()) << '\n';
        }
        for (std::size_t i = 0; i < batch.size(); ++i) {
            batch[i].done(outcomes ? std::optional<WriteOutcome>((*outcomes)[i]) : std::nullopt);
        }
        batch.clear();
    }
}

}  // namespace scores
