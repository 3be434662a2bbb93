// The write queue answers a change only once it is on disk: for a store that syncs apart,
// after a sync that began after the commit holding it, and never as done when that sync
// failed.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "server/WriteQueue.h"

namespace scores {
namespace {

// Commits are numbered; a sync covers every commit numbered below the count when it began.
class SyncApartStore : public ScoreStore {
public:
    explicit SyncApartStore(bool syncFails) : syncFails_(syncFails) {}

    std::vector<online::protocol::ScoreLine> TopTen(const std::string&, const std::string&) override {
        return {};
    }
    bool CrewExists(const std::string&) override { return true; }
    std::vector<online::protocol::ReplayRow> ReplayBoard(const std::string&, const std::string&,
                                                         bool) override {
        return {};
    }
    std::optional<std::string> ReplayOf(const std::string&, const std::string&, const std::string&,
                                        float) override {
        return std::nullopt;
    }
    std::vector<StoredReplay> UncheckedReplays() override { return {}; }
    void Ping() override {}
    void RebuildBoards() override {}

    std::vector<WriteOutcome> Apply(std::span<const WriteOp> ops, double) override {
        std::lock_guard lock(mutex_);
        for (const WriteOp& op : ops) commitOf_[op.name] = commits_;
        ++commits_;
        return std::vector<WriteOutcome>(ops.size(), WriteOutcome::Stored);
    }
    std::size_t SyncLanes() const override { return 3; }
    void Sync(std::size_t) override {
        int covered;
        {
            std::lock_guard lock(mutex_);
            covered = commits_;
        }
        // Long enough for the writer to commit more while the disk is busy.
        std::this_thread::sleep_for(std::chrono::microseconds(300));
        if (syncFails_) throw std::runtime_error("disk gone");
        std::lock_guard lock(mutex_);
        // Syncs overlap: one begun earlier may end later and covers less.
        synced_ = std::max(synced_, covered);
    }

    // Whether the commit holding this change was covered by a finished sync.
    bool OnDisk(const std::string& name) {
        std::lock_guard lock(mutex_);
        return commitOf_.at(name) < synced_;
    }

private:
    bool syncFails_;
    std::mutex mutex_;
    std::map<std::string, int> commitOf_;
    int commits_ = 0;
    int synced_ = 0;
};

// Submits `each` changes named "sender/i" from each of `senders` threads at once.
void SubmitFromThreads(WriteQueue& queue, int senders, int each,
                       const std::function<void(const std::string&, std::optional<WriteOutcome>)>& answer) {
    std::vector<std::thread> threads;
    for (int s = 0; s < senders; ++s) {
        threads.emplace_back([&, s] {
            for (int i = 0; i < each; ++i) {
                WriteOp op;
                op.name = std::to_string(s) + "/" + std::to_string(i);
                // Answers may come after this returns, while the queue drains: a copy each.
                queue.Submit(op, [answer, name = op.name](std::optional<WriteOutcome> outcome) {
                    answer(name, outcome);
                });
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
}

TEST(WriteQueueTest, AnswersOnlyWhatASyncCovered) {
    for (const bool syncFails : {false, true}) {
        SCOPED_TRACE(syncFails ? "the sync fails" : "the sync succeeds");
        SyncApartStore store(syncFails);
        std::atomic<int> answered{0}, stored{0}, early{0};
        constexpr int SENDERS = 4, EACH = 200;
        {
            WriteQueue queue(store, 16, 0);
            SubmitFromThreads(queue, SENDERS, EACH,
                              [&](const std::string& name, std::optional<WriteOutcome> outcome) {
                                  ++answered;
                                  if (!outcome) return;
                                  ++stored;
                                  if (!store.OnDisk(name)) ++early;
                              });
        }  // the queue commits and syncs what is left before it is gone
        EXPECT_EQ(answered, SENDERS * EACH);
        EXPECT_EQ(early, 0) << "a change was answered before a sync covered it";
        EXPECT_EQ(stored, syncFails ? 0 : SENDERS * EACH);
    }
}

// Several batches commit at once; each change is answered once, with its own outcome.
class ConcurrentStore : public SyncApartStore {
public:
    ConcurrentStore() : SyncApartStore(false) {}
    std::size_t SyncLanes() const override { return 0; }
    std::size_t Writers() const override { return 3; }
    std::vector<WriteOutcome> Apply(std::span<const WriteOp> ops, double) override {
        const int now = ++inside_;
        int seen = most_.load();
        while (now > seen && !most_.compare_exchange_weak(seen, now)) {
        }
        // A commit's wait for the disk, during which another batch may run.
        std::this_thread::sleep_for(std::chrono::microseconds(500));
        --inside_;
        std::vector<WriteOutcome> outcomes;
        for (const WriteOp& op : ops) {
            outcomes.push_back(op.name.back() == '7' ? WriteOutcome::UnknownCrew : WriteOutcome::Stored);
        }
        return outcomes;
    }
    int Most() const { return most_; }

private:
    std::atomic<int> inside_{0}, most_{0};
};

TEST(WriteQueueTest, BatchesCommitSideBySideAndEachChangeIsAnsweredOnce) {
    ConcurrentStore store;
    constexpr int SENDERS = 6, EACH = 100;
    std::mutex mutex;
    std::map<std::string, int> answers;
    std::map<std::string, WriteOutcome> outcomes;
    {
        WriteQueue queue(store, 4, 0);
        SubmitFromThreads(queue, SENDERS, EACH,
                          [&](const std::string& name, std::optional<WriteOutcome> outcome) {
                              std::lock_guard lock(mutex);
                              ++answers[name];
                              if (outcome) outcomes[name] = *outcome;
                          });
    }
    ASSERT_EQ(answers.size(), static_cast<std::size_t>(SENDERS * EACH));
    for (const auto& [name, count] : answers) {
        EXPECT_EQ(count, 1) << name;
        EXPECT_EQ(outcomes.at(name),
                  name.back() == '7' ? WriteOutcome::UnknownCrew : WriteOutcome::Stored)
            << name;
    }
    EXPECT_GT(store.Most(), 1) << "no two batches ever committed at once";
    EXPECT_LE(store.Most(), 3);
}

}  // namespace
}  // namespace scores
