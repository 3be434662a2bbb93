#include "server/WriteQueue.h"

#include <iostream>
#include <vector>

namespace scores {

WriteQueue::WriteQueue(ScoreStore& store, std::size_t maxBatch)
    : store_(store), maxBatch_(maxBatch), thread_([this] { Run(); }) {}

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
        std::optional<std::vector<bool>> taken;
        try {
            taken = store_.Apply(ops);
        } catch (const std::exception& error) {
            std::cerr << "kelkka-scores: storing " << ops.size()
                      << " changes failed: " << error.what() << '\n';
        }
        for (std::size_t i = 0; i < batch.size(); ++i) {
            batch[i].done(taken ? std::optional<bool>((*taken)[i]) : std::nullopt);
        }
        batch.clear();
    }
}

}  // namespace scores
