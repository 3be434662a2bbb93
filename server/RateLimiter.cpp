/*
 * Spends one token per allowed request from a bucket found by client and rider, locking only that
 * bucket's shard, and credits tokens from the elapsed time whenever a bucket is touched, so no
 * timer is needed.
 */
#include "server/RateLimiter.h"

#include <algorithm>
#include <string_view>

namespace scores {

RateLimiter::RateLimiter(double perMinute, double burst)
    : perSecond_(perMinute / 60.0), burst_(burst) {}

bool RateLimiter::Allow(const boost::asio::ip::address& client, std::string_view rider,
                        Clock::time_point now) {
    if (perSecond_ <= 0) return true;
    const Key key{ClientKeyOf(client), rider.empty() ? 0 : std::hash<std::string_view>{}(rider)};
    Shard& shard = shards_[KeyHash{}(key) % SHARDS];
    std::lock_guard lock(shard.mutex);
    auto refill = [&](Bucket& b) {
        const double seconds = std::chrono::duration<double>(now - b.updated).count();
        // With 30 a minute and a burst of 5, an empty bucket holds 2 tokens after 4 seconds and
        // stays at 5 from 10 seconds on.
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
