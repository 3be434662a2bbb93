/*
 * Enqueue puts replays on a bounded queue; each worker takes the oldest, decodes and re-runs it,
 * counts the verdict and submits it as a write. The mutex guards the queue and the stop flag only
 * and is not held during a re-run, so a long one blocks neither Enqueue nor the other workers.
 */
#include "server/VerifierPool.h"

#include "online/protocol/ReplayText.h"

namespace scores {

VerifierPool::VerifierPool(VerifierSettings settings, WriteQueue& writes, Judged judged)
    : settings_(std::move(settings)), writes_(writes), judged_(std::move(judged)) {
    // Started in the body, when every member the threads use has been constructed.
    for (unsigned i = 0; i < settings_.workers; ++i) threads_.emplace_back([this] { Work(); });
}

VerifierPool::~VerifierPool() {
    {
        // Set under the lock, so a worker cannot test the flag, miss the notification and then
        // sleep through the join.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

bool VerifierPool::Enqueue(StoredReplay replay) {
    {
        std::lock_guard lock(mutex_);
        if (queue_.size() >= settings_.queueCapacity) return false;
        queue_.push_back(std::move(replay));
    }
    wake_.notify_one();
    return true;
}

std::array<std::uint64_t, 5> VerifierPool::Verdicts() const {
    std::array<std::uint64_t, 5> counts{};
    // Each counter is read by itself, so the array is not a snapshot of one moment.
    for (std::size_t i = 0; i < counts.size(); ++i) counts[i] = verdicts_[i].load(std::memory_order_relaxed);
    return counts;
}

std::size_t VerifierPool::Waiting() {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

void VerifierPool::Work() {
    for (;;) {
        StoredReplay replay;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Tested before the queue, so replays still waiting at shutdown are dropped from
            // memory rather than run.
            if (stopping_) return;
            replay = std::move(queue_.front());
            queue_.pop_front();
        }
        // Text that does not decode still gets a verdict, Unverifiable, and is written like the
        // rest.
        const std::optional<std::vector<std::uint8_t>> bytes =
            online::protocol::DecodeReplayText(replay.replay);
        const Verdict verdict =
            bytes ? VerifyReplay(settings_.builds, replay.build, *bytes, replay.time,
                                 settings_.scratchRoot, settings_.limits)
                  : Verdict{online::protocol::ReplayState::Unverifiable, "the kept text does not read"};
        // Counted before it is written, so whoever reads the verdict reads the count too.
        verdicts_[static_cast<std::size_t>(verdict.state)].fetch_add(1, std::memory_order_relaxed);
        WriteOp op{WriteOp::Kind::JudgeReplay, replay.name, replay.time, replay.level, replay.crew};
        op.state = verdict.state;
        // The callback holds copies of the replay and verdict, because it may run after this turn
        // of the loop has ended.
        writes_.Submit(std::move(op), [this, replay, verdict](std::optional<WriteOutcome> outcome) {
            // A verdict that did not commit leaves the replay unchecked for the next start.
            if (outcome) judged_(replay, verdict);
        });
    }
}

}  // namespace scores
