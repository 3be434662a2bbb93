/*
 * Maps board keys to shared, immutable bodies, spread over shards that each have their own lock
 * and epoch. A filler takes a ticket, reads the database, then hands ticket and body to Fill.
 * Invalidate and SetEnabled raise the epoch under the shard's lock, which is what makes an older
 * ticket lapse.
 */
#include "server/TopTenCache.h"

#include <functional>
#include <mutex>

namespace scores {

std::string TopTenCache::Key(const std::string& level, const std::string& crew) {
    return level + '\t' + crew;
}

std::size_t TopTenCache::ShardOf(const std::string& key) const {
    return std::hash<std::string>{}(key) % SHARDS;
}

std::shared_ptr<const std::string> TopTenCache::Find(const std::string& key) const {
    if (!enabled_.load(std::memory_order_acquire)) return nullptr;
    const Shard& shard = shards_[ShardOf(key)];
    std::shared_lock lock(shard.mutex);
    const auto found = shard.entries.find(key);
    return found == shard.entries.end() ? nullptr : found->second;
}

TopTenCache::Ticket TopTenCache::BeginFill(const std::string& key) const {
    const std::size_t index = ShardOf(key);
    std::shared_lock lock(shards_[index].mutex);
    return {index, shards_[index].epoch};
}

void TopTenCache::Fill(const std::string& key, Ticket ticket,
                       std::shared_ptr<const std::string> body) {
    Shard& shard = shards_[ticket.shard];
    std::unique_lock lock(shard.mutex);
    if (!enabled_.load(std::memory_order_acquire) || shard.epoch != ticket.epoch) return;
    if (shard.entries.size() >= MAX_ENTRIES_PER_SHARD) shard.entries.clear();
    shard.entries[key] = std::move(body);
}

void TopTenCache::Invalidate(const std::string& key) {
    Shard& shard = shards_[ShardOf(key)];
    std::unique_lock lock(shard.mutex);
    // Raised even when the key has no entry, since a fill for it may be under way. Tickets for
    // other keys of the shard lapse too; those lists just go uncached this time.
    ++shard.epoch;
    shard.entries.erase(key);
}

void TopTenCache::SetEnabled(bool enabled) {
    // Stored before the shards are emptied, so a fill that gets a shard's lock after its clearing
    // cannot put an entry back while disabled.
    enabled_.store(enabled, std::memory_order_release);
    for (Shard& shard : shards_) {
        std::unique_lock lock(shard.mutex);
        ++shard.epoch;
        shard.entries.clear();
    }
}

}  // namespace scores
