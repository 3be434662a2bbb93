#include "server/RecentSignatures.h"

#include <algorithm>

namespace scores {

bool RecentSignatures::Seen(std::string_view hash, double windowSeconds, Clock::time_point now) {
    longestWindow_ = std::max(longestWindow_, windowSeconds);
    const auto found = seen_.find(std::string(hash));
    return found != seen_.end() &&
           std::chrono::duration<double>(now - found->second).count() < windowSeconds;
}

void RecentSignatures::Add(std::string_view hash, Clock::time_point now) {
    if (seen_.size() >= pruneAt_ && pending_.empty()) {
        std::erase_if(seen_, [&](const auto& entry) {
            return std::chrono::duration<double>(now - entry.second).count() >= longestWindow_;
        });
        pruneAt_ = std::max(PRUNE_AT, 2 * seen_.size());
    }
    seen_[std::string(hash)] = now;
    pending_.emplace_back(hash);
}

void RecentSignatures::Keep() { pending_.clear(); }

void RecentSignatures::Forget() {
    for (const std::string& hash : pending_) seen_.erase(hash);
    pending_.clear();
}

}  // namespace scores
