// The posts that keep their signature in the file (those whose fields could also be split
// another way), found by a 64-bit digest of it. An index of the signatures in the file,
// keyed at random, dirtied a page of its own for nearly every such post of a commit; this
// costs about 16 bytes a post in memory instead, filled from the file at start. A digest
// may match another signature, so the rows it finds are to be compared in full.
// Additions of a transaction are kept by Keep() after its commit and taken back by
// Forget() after a rollback (whose row ids the file may hand out again).
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace scores {

class SignedPosts {
public:
    void Add(std::string_view hash, long long postId);
    void Keep();
    void Forget();
    // The ids of every post added whose signature may equal `hash`.
    std::vector<long long> Find(std::string_view hash) const;

private:
    using Entry = std::pair<std::uint64_t, long long>;  // digest, post id
    static std::uint64_t Digest(std::string_view hash);
    // Sorted, so that a million posts cost one array; the newest wait in `fresh_` until
    // there are enough of them to merge in.
    std::vector<Entry> sorted_;
    std::unordered_multimap<std::uint64_t, long long> fresh_;
    std::vector<Entry> pending_;  // added in the open transaction
};

}  // namespace scores
