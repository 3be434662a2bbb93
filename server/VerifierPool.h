// Re-runs uploaded replays off the request path: a bounded number of worker threads, each
// running one sandboxed game process at a time, take replays in the order they came and
// write each verdict through the write queue. A replay still unchecked when the server
// stops is checked after the next start (Server queues them all again).
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "server/ScoreStore.h"
#include "server/Verifier.h"
#include "server/WriteQueue.h"

namespace scores {

struct VerifierSettings {
    unsigned workers = 1;
    GameBuilds builds;
    std::filesystem::path scratchRoot;
    SandboxLimits limits;
    // Replays waiting in memory at most; those past it stay unchecked in the store until
    // the next start.
    std::size_t queueCapacity = 10000;
};

class VerifierPool {
public:
    // `judged` runs on the write queue's answering thread after a verdict is committed.
    using Judged = std::function<void(const StoredReplay& replay, const Verdict& verdict)>;

    VerifierPool(VerifierSettings settings, WriteQueue& writes, Judged judged);
    // Lets the workers finish the replays they are running (each within its time limit);
    // the rest stay unchecked.
    ~VerifierPool();
    VerifierPool(const VerifierPool&) = delete;
    VerifierPool& operator=(const VerifierPool&) = delete;

    // False when the queue is full.
    bool Enqueue(StoredReplay replay);
    // For the metrics: verdicts reached by state, and the replays waiting.
    std::array<std::uint64_t, 5> Verdicts() const;
    std::size_t Waiting();

private:
    void Work();

    VerifierSettings settings_;
    WriteQueue& writes_;
    Judged judged_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<StoredReplay> queue_;
    bool stopping_ = false;
    std::array<std::atomic<std::uint64_t>, 5> verdicts_{};
    std::vector<std::thread> threads_;
};

}  // namespace scores
