/*
 * Every addition goes into both fresh_ and pending_, so Find() sees it inside the transaction that
 * made it. Keep() drops the undo list and now and then merges fresh_ into sorted_, while Forget()
 * uses that list to take the entries out of fresh_ again.
 */
#include "server/SignedPosts.h"

#include <algorithm>
#include <functional>

namespace scores {
namespace {

// `fresh_` is merged into the sorted ones past this many, or past an eighth of them, so
// that merges stay rare as the log grows.
constexpr std::size_t MERGE_AT = 1 << 14;

}  // namespace

std::uint64_t SignedPosts::Digest(std::string_view hash) {
    return std::hash<std::string_view>{}(hash);
}

void SignedPosts::Add(std::string_view hash, long long postId) {
    const Entry entry{Digest(hash), postId};
    fresh_.insert(entry);
    pending_.push_back(entry);
}

void SignedPosts::Keep() {
    pending_.clear();
    // With 800000 sorted entries the bar is 100000, since an eighth of them exceeds 16384.
    if (fresh_.size() < std::max(MERGE_AT, sorted_.size() / 8)) return;
    const auto middle = static_cast<std::ptrdiff_t>(sorted_.size());
    sorted_.insert(sorted_.end(), fresh_.begin(), fresh_.end());
    // Only the appended tail needs sorting; inplace_merge relies on both halves being in order.
    std::sort(sorted_.begin() + middle, sorted_.end());
    std::inplace_merge(sorted_.begin(), sorted_.begin() + middle, sorted_.end());
    fresh_.clear();
}

void SignedPosts::Forget() {
    for (const Entry& entry : pending_) {
        const auto range = fresh_.equal_range(entry.first);
        for (auto it = range.first; it != range.second; ++it) {
            // Other posts may share the digest, so the id picks the entry to erase.
            if (it->second == entry.second) {
                fresh_.erase(it);
                break;
            }
        }
    }
    pending_.clear();
}

std::vector<long long> SignedPosts::Find(std::string_view hash) const {
    const std::uint64_t digest = Digest(hash);
    std::vector<long long> ids;
    // The comparison looks at digests alone, so the 0 in the probe excludes no post id.
    const auto sorted = std::equal_range(
        sorted_.begin(), sorted_.end(), Entry{digest, 0},
        [](const Entry& a, const Entry& b) { return a.first < b.first; });
    for (auto it = sorted.first; it != sorted.second; ++it) ids.push_back(it->second);
    const auto fresh = fresh_.equal_range(digest);
    for (auto it = fresh.first; it != fresh.second; ++it) ids.push_back(it->second);
    return ids;
}

}  // namespace scores
