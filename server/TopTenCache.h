// The formatted score list of each board, kept in memory so a fetch of an unchanged board
// touches no database. An accepted post drops its board's entry.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <shared_mutex>
#include <string>
#include <unordered_map>

namespace scores {

class TopTenCache {
public:
    // Taken before reading a board from the database. Filling with a ticket older than an
    // invalidation of the same shard does nothing, so a list read just before a post
    // committed can never be cached after it.
    struct Ticket {
        std::size_t shard;
        std::uint64_t epoch;
    };

    // "level<TAB>crew": neither part can hold a tab.
    static std::string Key(const std::string& level, const std::string& crew);

    std::shared_ptr<const std::string> Find(const std::string& key) const;
    Ticket BeginFill(const std::string& key) const;
    void Fill(const std::string& key, Ticket ticket, std::shared_ptr<const std::string> body);
    void Invalidate(const std::string& key);
    // Drops everything and, while disabled, caches nothing (notifications from other
    // processes may be missed meanwhile).
    void SetEnabled(bool enabled);

private:
    static constexpr std::size_t SHARDS = 16;
    // Bounds memory however many boards are asked for; a full shard starts over.
    static constexpr std::size_t MAX_ENTRIES_PER_SHARD = 4096;

    struct Shard {
        mutable std::shared_mutex mutex;
        std::unordered_map<std::string, std::shared_ptr<const std::string>> entries;
        std::uint64_t epoch = 0;
    };

    std::size_t ShardOf(const std::string& key) const;

    std::array<Shard, SHARDS> shards_;
    std::atomic<bool> enabled_{true};
};

}  // namespace scores
