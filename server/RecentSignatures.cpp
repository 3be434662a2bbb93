/*
 * Maps each signature to the time it was last added and lists the open transaction's keys in
 * pending_, so that a rollback can erase just those; nothing here locks, so calls must not
 * overlap.
 */
#include "server/RecentSignatures.h"

#include <algorithm>

namespace scores {

RecentSignatures::Key RecentSignatures::KeyOf(std::string_view hash) {
    // Four bits a digit: exact for 32 hexadecimal digits. Anything else (never a signed
    // request's) folds in its characters' low bits and may share a key.
    Key key;
    for (std::size_t i = 0; i < hash.size(); ++i) {
        const char c = hash[i];
        const std::uint64_t digit =
            c >= 'a' && c <= 'f' ? static_cast<std::uint64_t>(c - 'a' + 10)
                                 : static_cast<std::uint64_t>(static_cast<unsigned char>(c) & 0xF);
        std::uint64_t& half = (i % 32) < 16 ? key.high : key.low;
        // Sixteen digits fill a half exactly, as the top four bits rotated in are still zero; only
        // from the 33rd character on do earlier digits wrap round and mix.
        half = (half << 4) ^ (half >> 60) ^ digit;
    }
    return key;
}

bool RecentSignatures::Seen(std::string_view hash, double windowSeconds, Clock::time_point now) {
    longestWindow_ = std::max(longestWindow_, windowSeconds);
    const auto found = seen_.find(KeyOf(hash));
    return found != seen_.end() &&
           std::chrono::duration<double>(now - found->second).count() < windowSeconds;
}

void RecentSignatures::Add(std::string_view hash, Clock::time_point now) {
    // Pruning waits for a transaction's first Add, so no uncommitted entry is dropped. With 50,000
    // entries kept the next prune starts at 100,000, with 20,000 at PRUNE_AT, 65,536.
    if (seen_.size() >= pruneAt_ && pending_.empty()) {
        std::erase_if(seen_, [&](const auto& entry) {
            return std::chrono::duration<double>(now - entry.second).count() >= longestWindow_;
        });
        pruneAt_ = std::max(PRUNE_AT, 2 * seen_.size());
    }
    const Key key = KeyOf(hash);
    seen_[key] = now;
    pending_.push_back(key);
}

void RecentSignatures::Keep() { pending_.clear(); }

void RecentSignatures::Forget() {
    for (const Key& key : pending_) seen_.erase(key);
    pending_.clear();
}

}  // namespace scores
