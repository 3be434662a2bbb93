#include "server/RateLimiter.h"

#include <algorithm>
#include <string_view>

namespace scores {

RateLimiter::RateLimiter(double perMinute, double burst)
    : perSecond_(perMinute / 60.0), burst_(burst) {}

std::size_t RateLimiter::KeyHash::operator()(const AddressKey& key) const {
    return std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(key.data()), key.size()));
}

bool RateLimiter::Allow(const boost::asio::ip::address& client, Clock::time_point now) {
    if (perSecond_ <= 0) return true;
    // IPv4 and IPv4-mapped IPv6 addresses share one bucket.
    const AddressKey key = client.is_v4() ? boost::asio::ip::make_address_v6(
                                                boost::asio::ip::v4_mapped, client.to_v4())
                                                .to_bytes()
                                          : client.to_v6().to_bytes();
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
