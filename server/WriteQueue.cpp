#include "server/WriteQueue.h"

#include "server/OneLine.h"

#include <iostream>
#include <vector>

namespace scores {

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
    std::vector<Item> batch;
    std::vector<WriteOp> ops;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;
            // Whatever queued up during the previous commit goes into this one.
            while (!queue_.empty() && batch.size() < maxBatch_) {
                batch.push_back(std::move(queue_.front()));
                queue_.pop_front();
            }
        }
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
