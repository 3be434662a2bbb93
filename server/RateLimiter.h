// Per-client token buckets (see ClientKey.h): a client may make `burst` requests at once and then
// `perMinute` a minute.
#pragma once

#include <array>
#include <boost/asio/ip/address.hpp>
#include <chrono>
#include <mutex>
#include <unordered_map>

#include "server/ClientKey.h"

namespace scores {

class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    // perMinute 0 lets everything through.
    RateLimiter(double perMinute, double burst);

    bool Allow(const boost::asio::ip::address& client, Clock::time_point now = Clock::now());

private:
    struct Bucket {
        double tokens;
        Clock::time_point updated;
    };
    struct Shard {
        std::mutex mutex;
        std::unordered_map<ClientKey, Bucket, ClientKeyHash> buckets;
    };
    static constexpr std::size_t SHARDS = 16;
    // Past this, buckets that have refilled (and so hold no information) are dropped.
    static constexpr std::size_t PRUNE_AT = 8192;

    double perSecond_;
    double burst_;
    std::array<Shard, SHARDS> shards_;
};

}  // namespace scores
