#include "server/WriteQueue.h"

#include "server/OneLine.h"
#include "server/ThreadName.h"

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
    : store_(store), maxBatch_(maxBatch), repeatWindowSeconds_(repeatWindowSeconds) {
    for (std::size_t lane = 0; lane < store_.SyncLanes(); ++lane) {
        syncThreads_.emplace_back([this, lane] { RunSyncs(lane); });
    }
    for (std::size_t writer = 0; writer < std::max<std::size_t>(1, store_.Writers()); ++writer) {
        writers_.emplace_back([this] { Run(); });
    }
}

WriteQueue::~WriteQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : writers_) thread.join();
    {
        std::lock_guard lock(syncMutex_);
        writerDone_ = true;
    }
    syncWake_.notify_all();
    for (std::thread& thread : syncThreads_) thread.join();
}

void WriteQueue::Submit(WriteOp op, Done done) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back({std::move(op), std::move(done)});
    }
    wake_.notify_one();
}

void WriteQueue::Answer(Committed& batch, bool synced) {
    for (std::size_t i = 0; i < batch.done.size(); ++i) {
        batch.done[i](synced && batch.outcomes ? std::optional<WriteOutcome>((*batch.outcomes)[i])
                                               : std::nullopt);
    }
}

void WriteQueue::Run() {
    NameThisThread("scores-writer");
    const bool syncsApart = store_.SyncLanes() > 0;
    // With several writers one commits while another waits for the disk, as with syncs
    // apart: waiting for a whole wave of clients would only put them back in step.
    const bool gathers = !syncsApart && store_.Writers() <= 1;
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
            // otherwise be two half-full ones taking turns. A store that syncs apart answers
            // a batch only after the next commit has begun, so there is nothing to wait for.
            const std::size_t expected = gathers ? std::min(lastBatch, maxBatch_) : 0;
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
        Committed committed;
        committed.done.reserve(batch.size());
        for (Item& item : batch) {
            ops.push_back(std::move(item.op));
            committed.done.push_back(std::move(item.done));
        }
        batch.clear();
        try {
            committed.outcomes = store_.Apply(ops, repeatWindowSeconds_);
        } catch (const std::exception& error) {
            std::cerr << "kelkka-scores: storing " << ops.size()
                      << " changes failed: " << OneLine(error.what()) << '\n';
        }
        if (!syncsApart) {
            Answer(committed, true);
            continue;
        }
        {
            std::lock_guard lock(syncMutex_);
            committed_.push_back(std::move(committed));
        }
        syncWake_.notify_one();
    }
}

void WriteQueue::RunSyncs(std::size_t lane) {
    NameThisThread("scores-sync");
    std::vector<Committed> batches;
    for (;;) {
        {
            std::unique_lock lock(syncMutex_);
            syncWake_.wait(lock, [&] { return writerDone_ || !committed_.empty(); });
            if (committed_.empty()) return;
            batches.swap(committed_);
        }
        // Every batch taken was committed before this sync began, so the sync covers it.
        bool synced = true;
        try {
            store_.Sync(lane);
        } catch (const std::exception& error) {
            synced = false;
            std::cerr << "kelkka-scores: syncing committed changes failed: "
                      << OneLine(error.what()) << '\n';
        }
        for (Committed& batch : batches) Answer(batch, synced);
        batches.clear();
    }
}

}  // namespace scores
