#include "server/RateLimiter.h"

#include <algorithm>
#include <string_view>

namespace scores {

RateLimiter::RateLimiter(double perMinute, double burst)
    : perSecond_(perMinute / 60.0), burst_(burst) {}

RateLimiter::AddressKey RateLimiter::KeyOf(const boost::asio::ip::address& client) {
    using boost::asio::ip::address_v6;
    // IPv4 and IPv4-mapped IPv6 addresses share one bucket.
    if (client.is_v4()) {
        return boost::asio::ip::make_address_v6(boost::asio::ip::v4_mapped, client.to_v4())
            .to_bytes();
    }
    const address_v6 v6 = client.to_v6();
    if (v6.is_v4_mapped()) return v6.to_bytes();
    // One IPv6 host usually owns a whole /64: limit the network, not each address in it.
    AddressKey key = v6.to_bytes();
    std::fill(key.begin() + 8, key.end(), 0);
    return key;
}

std::size_t RateLimiter::KeyHash::operator()(const AddressKey& key) const {
    return std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(key.data()), key.size()));
}

bool RateLimiter::Allow(const boost::asio::ip::address& client, Clock::time_point now) {
    if (perSecond_ <= 0) return true;
    const AddressKey key = KeyOf(client);
    Shard& shard = shards_[KeyHash{}(key) % SHARDS];
    std::lock_guard lock(shard.mutex);
    auto refill = [&](Bucket& b) {
        const double seconds = std::chrono::duration<double>(now - b.updated).count();
        b.tokens = std::min(burst_, b.tokens + seconds * perSecond_);
        b.updated = now;
    };
    if (shard.buckets.size() >= PRUNE_AT) {
        for (auto it = shard.buckets.begin(); it != shard.buckets.end();) {
            refill(it->second);
            it = it->second.tokens >= burst_ ? shard.buckets.erase(it) : std::next(it);
        }
    }
    auto [found, added] = shard.buckets.try_emplace(key, Bucket{burst_, now});
    Bucket& bucket = found->second;
    if (!added) refill(bucket);
    if (bucket.tokens < 1) return false;
    bucket.tokens -= 1;
    return true;
}

}  // namespace scores
