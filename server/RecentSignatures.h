// The signatures of recently logged posts, so that an identical post within the repeat
// window is recognised without an index in the database. Additions of a transaction are
// kept by Keep() after its commit and taken back by Forget() after a rollback.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace scores {

class RecentSignatures {
public:
    using Clock = std::chrono::steady_clock;

    // Logged less than `windowSeconds` ago (in this transaction included).
    bool Seen(std::string_view hash, double windowSeconds, Clock::time_point now = Clock::now());
    void Add(std::string_view hash, Clock::time_point now = Clock::now());
    void Keep();
    void Forget();

private:
    // Past this many, entries older than the longest window asked for are dropped.
    static constexpr std::size_t PRUNE_AT = 1 << 16;

    std::unordered_map<std::string, Clock::time_point> seen_;
    std::vector<std::string> pending_;  // added in the open transaction
    double longestWindow_ = 0;
    // The size that starts the next prune: twice what the last one kept, so that a window
    // holding more than PRUNE_AT signatures does not scan them all at every transaction.
    std::size_t pruneAt_ = PRUNE_AT;
};

}  // namespace scores
