// The writer: posts and creations from every connection queue here and are committed
// together, one durable transaction per batch (for a store that lets several commit at
// once, several writer threads each commit a batch of their own). A connection is answered only after the
// commit that holds its change is on disk, so an answered post is never lost. For a store
// that syncs apart, syncing threads sync while the writer commits the next batch, each
// answering the batches committed before its sync began.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "server/ScoreStore.h"

namespace scores {

class WriteQueue {
public:
    // Called after the commit is on disk, on a writer thread (on a syncing thread for a
    // store that syncs apart), possibly at once with other calls: what became of the
    // change, or nullopt if the transaction or its sync failed.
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
    // A committed batch waiting for its sync; no outcomes when its transaction failed.
    struct Committed {
        std::vector<Done> done;
        std::optional<std::vector<WriteOutcome>> outcomes;
    };
    void Run();
    void RunSyncs(std::size_t lane);
    static void Answer(Committed& batch, bool synced);

    ScoreStore& store_;
    std::size_t maxBatch_;
    double repeatWindowSeconds_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Item> queue_;
    bool stopping_ = false;
    // Batches handed from the writer to the syncing thread (stores that sync apart).
    std::mutex syncMutex_;
    std::condition_variable syncWake_;
    std::vector<Committed> committed_;
    bool writerDone_ = false;
    std::vector<std::thread> syncThreads_;
    std::vector<std::thread> writers_;  // as many as the store lets commit at once
};

}  // namespace scores
