// The write queue answers a change only once it is on disk: for a store that syncs apart,
// after a sync that began after the commit holding it, and never as done when that sync
// failed.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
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

TEST(WriteQueueTest, AnswersOnlyWhatASyncCovered) {
    for (const bool syncFails : {false, true}) {
        SCOPED_TRACE(syncFails ? "the sync fails" : "the sync succeeds");
        SyncApartStore store(syncFails);
        std::atomic<int> answered{0}, stored{0}, early{0};
        constexpr int SENDERS = 4, EACH = 200;
        {
            WriteQueue queue(store, 16, 0);
            std::vector<std::thread> senders;
            for (int s = 0; s < SENDERS; ++s) {
                senders.emplace_back([&, s] {
                    for (int i = 0; i < EACH; ++i) {
                        WriteOp op;
                        op.name = std::to_string(s) + "/" + std::to_string(i);
                        queue.Submit(op, [&, name = op.name](std::optional<WriteOutcome> outcome) {
                            ++answered;
                            if (!outcome) return;
                            ++stored;
                            if (!store.OnDisk(name)) ++early;
                        });
                    }
                });
            }
            for (std::thread& sender : senders) sender.join();
        }  // the queue commits and syncs what is left before it is gone
        EXPECT_EQ(answered, SENDERS * EACH);
        EXPECT_EQ(early, 0) << "a change was answered before a sync covered it";
        EXPECT_EQ(stored, syncFails ? 0 : SENDERS * EACH);
    }
}

}  // namespace
}  // namespace scores
