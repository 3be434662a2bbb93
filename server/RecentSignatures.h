// The signatures of recently logged posts, so that an identical post within the repeat
// window is recognised without an index in the database. Additions of a transaction are
// kept by Keep() after its commit and taken back by Forget() after a rollback.
#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace scores {

class RecentSignatures {
public:
    using Clock = std::chrono::steady_clock;

    // Logged less than `windowSeconds` ago (in this transaction included). A signature is
    // 32 hexadecimal digits, as every signed request carries; it is kept as its 16 bytes.
    bool Seen(std::string_view hash, double windowSeconds, Clock::time_point now = Clock::now());
    void Add(std::string_view hash, Clock::time_point now = Clock::now());
    void Keep();
    void Forget();

private:
    struct Key {
        std::uint64_t high = 0, low = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const { return key.high ^ (key.low * 0x9e3779b97f4a7c15ull); }
    };
    static Key KeyOf(std::string_view hash);

    // Past this many, entries older than the longest window asked for are dropped.
    static constexpr std::size_t PRUNE_AT = 1 << 16;

    std::unordered_map<Key, Clock::time_point, KeyHash> seen_;
    std::vector<Key> pending_;  // added in the open transaction
    double longestWindow_ = 0;
    // The size that starts the next prune: twice what the last one kept, so that a window
    // holding more than PRUNE_AT signatures does not scan them all at every transaction.
    std::size_t pruneAt_ = PRUNE_AT;
};

}  // namespace scores
